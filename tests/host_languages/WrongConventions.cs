// WrongConventions: the declarations that DllImportConventions must refuse, as a host might
// write them: one leaving the convention at DllImport's default, one naming stdcall, in a
// nested private class; and one cdecl declaration that it must accept.
using System.Runtime.InteropServices;

static class WrongConventions
{
    static class Imports
    {
        [DllImport("KavrelDLL")]
        public static extern int _ReadChannel(int index);

        [DllImport("KavrelDLL", CallingConvention = CallingConvention.StdCall)]
        public static extern int _WriteChannel(int index);

        [DllImport("KavrelDLL", CallingConvention = CallingConvention.Cdecl)]
        public static extern int SizeofEntireE2();
    }

    static void Main() {}
}

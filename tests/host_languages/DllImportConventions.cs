// DllImportConventions: loads a .NET assembly and lists every P/Invoke declaration in it
// (a method marked as implemented in a native library, whatever its type's visibility or
// nesting) with the calling convention that the runtime would call it with. The library's
// functions are cdecl; a declaration that leaves the convention at DllImport's default
// (Winapi, which is stdcall on 32-bit Windows) or names another one corrupts the host's
// stack there, while Linux and 64-bit Windows run it without a sign.
//
//   mono DllImportConventions.exe ASSEMBLY
//
// Only the declarations of KavrelDLL's functions are judged; those of other libraries (a
// Windows API the host calls) are listed and left alone.
//
// Exit status 0 when the assembly declares at least one P/Invoke and every one is cdecl,
// 1 when one is not or there is none to check, 2 for a wrong command line or an assembly
// that cannot be loaded.
using System;
using System.Reflection;
using System.Runtime.InteropServices;

static class DllImportConventions
{
    const BindingFlags Declared = BindingFlags.Public | BindingFlags.NonPublic |
                                  BindingFlags.Static | BindingFlags.Instance |
                                  BindingFlags.DeclaredOnly;

    static int Main(string[] args)
    {
        if (args.Length != 1) {
            Console.Error.WriteLine("usage: DllImportConventions ASSEMBLY");
            return 2;
        }
        Assembly assembly;
        try {
            assembly = Assembly.LoadFrom(args[0]);
        } catch (Exception e) {
            Console.Error.WriteLine("DllImportConventions: cannot load " + args[0] + ": " + e.Message);
            return 2;
        }

        int declarations = 0, wrong = 0;
        foreach (Type type in assembly.GetTypes()) {
            foreach (MethodInfo method in type.GetMethods(Declared)) {
                if ((method.Attributes & MethodAttributes.PinvokeImpl) == 0) {
                    continue;
                }
                ++declarations;
                object[] imports = method.GetCustomAttributes(typeof(DllImportAttribute), false);
                string name = type.FullName + "." + method.Name;
                if (imports.Length != 1) {
                    Console.WriteLine("not cdecl: " + name + " (its DllImport cannot be read)");
                    ++wrong;
                    continue;
                }
                var import = (DllImportAttribute)imports[0];
                // Windows' own functions (kernel32's LoadLibraryExW) are Winapi, as they must be.
                if (import.Value != "KavrelDLL" && import.Value != "KavrelDLL.dll") {
                    Console.WriteLine("other:     " + name + " from " + import.Value + " (not checked)");
                    --declarations;
                    continue;
                }
                if (import.CallingConvention == CallingConvention.Cdecl) {
                    Console.WriteLine("cdecl:     " + name + " from " + import.Value);
                } else {
                    Console.WriteLine("not cdecl: " + name + " from " + import.Value + " is " +
                                      import.CallingConvention);
                    ++wrong;
                }
            }
        }
        if (declarations == 0) {
            Console.WriteLine(args[0] + " declares no DllImport: nothing to check");
            return 1;
        }
        if (wrong > 0) {
            Console.WriteLine(wrong + " of " + declarations + " DllImport declarations are not cdecl");
            return 1;
        }
        Console.WriteLine("every one of the " + declarations + " DllImport declarations is cdecl");
        return 0;
    }
}

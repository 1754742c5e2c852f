// ChannelEdit: an example .NET host of KavrelDLL in C#. It declares the functions it calls
// with P/Invoke, cdecl as the library's header states: byte arrays for buffers, strings for
// element names. It loads an E2 memory image, edits channel 7 (transmit frequency, mode and
// channel label) and checks every byte of the edited image against its own reading of the
// channel record's layout: only the edited bits of channel 7 may change.
//
//   mono ChannelEdit.exe IMAGE       (on Windows: ChannelEdit.exe IMAGE)
//
// The library is found by the name KavrelDLL: KavrelDLL.dll on Windows; on Linux the
// dllmap of ChannelEdit.exe.config names libKavrelDLL.so.1, found on the loader's path.
// Exit status 0 when every check passed, 1 when one failed or the image is unusable, 2 for
// a wrong command line.
using System;
using System.IO;
using System.Runtime.InteropServices;

static class KavrelDLL
{
    const string Library = "KavrelDLL";

    [DllImport(Library, CallingConvention = CallingConvention.Cdecl)]
    public static extern int SizeofEntireE2();

    [DllImport(Library, CallingConvention = CallingConvention.Cdecl)]
    public static extern int _SetE2MemoryMap([In] byte[] image);

    [DllImport(Library, CallingConvention = CallingConvention.Cdecl)]
    public static extern int _GetE2MemoryMap([Out] byte[] image);

    [DllImport(Library, CallingConvention = CallingConvention.Cdecl)]
    public static extern int _ReadChannel(int index);

    [DllImport(Library, CallingConvention = CallingConvention.Cdecl)]
    public static extern int _WriteChannel(int index);

    [DllImport(Library, CallingConvention = CallingConvention.Cdecl)]
    public static extern int _GetChannelElement([MarshalAs(UnmanagedType.LPStr)] string name,
                                                [Out] byte[] value);

    [DllImport(Library, CallingConvention = CallingConvention.Cdecl)]
    public static extern int _SetChannelElement([MarshalAs(UnmanagedType.LPStr)] string name,
                                                [In] byte[] value);
}

// The channel record as the image holds it: 16 bytes, four 32-bit little-endian words.
// Word 0 bits 0-15 "ChannelNumber", word 1 "RXFrequency", word 2 "TXFrequency", word 3
// bits 0-2 "Mode" and bits 14-21 "ChannelLabel" (signed, 8 bits); channel slot i starts at
// image byte 12200 + 16 * i.
static class ChannelLayout
{
    public const int ImageSize = 32768;
    public const int Region = 12200;
    public const int SlotSize = 16;

    public static int SlotOffset(int channel) { return Region + SlotSize * channel; }

    public static uint Word(byte[] image, int offset)
    {
        return (uint)image[offset] | (uint)image[offset + 1] << 8 |
               (uint)image[offset + 2] << 16 | (uint)image[offset + 3] << 24;
    }

    public static void PutWord(byte[] image, int offset, uint value)
    {
        for (int i = 0; i < 4; ++i)
        {
            image[offset + i] = (byte)(value >> (8 * i));
        }
    }

    public static uint ChannelNumber(byte[] image, int slot) { return Word(image, slot) & 0xFFFF; }
    public static uint RXFrequency(byte[] image, int slot) { return Word(image, slot + 4); }
    public static uint TXFrequency(byte[] image, int slot) { return Word(image, slot + 8); }
    public static uint Mode(byte[] image, int slot) { return Word(image, slot + 12) & 7; }
    public static int ChannelLabel(byte[] image, int slot)
    {
        return (sbyte)(byte)(Word(image, slot + 12) >> 14);
    }
}

static class ChannelEdit
{
    const int Channel = 7;
    const uint NewTXFrequency = 14300000;
    const int NewChannelLabel = -3;

    static int passed, failed;

    static void Check(bool condition, string what)
    {
        if (condition)
        {
            ++passed;
        }
        else
        {
            ++failed;
            Console.WriteLine("FAIL " + what);
        }
    }

    static byte[] Value(uint number)
    {
        byte[] value = new byte[4];
        ChannelLayout.PutWord(value, 0, number);
        return value;
    }

    static uint GetElement(string name)
    {
        byte[] value = new byte[4];
        Check(KavrelDLL._GetChannelElement(name, value) == 1, "_GetChannelElement(\"" + name + "\")");
        return ChannelLayout.Word(value, 0);
    }

    static void SetElement(string name, uint number)
    {
        Check(KavrelDLL._SetChannelElement(name, Value(number)) == 1,
              "_SetChannelElement(\"" + name + "\")");
    }

    static void ShowChannel(string title)
    {
        Console.WriteLine("channel {0} {1}: ChannelNumber {2}, RXFrequency {3}, TXFrequency {4}," +
                          " Mode {5}, ChannelLabel {6}", Channel, title, GetElement("ChannelNumber"),
                          GetElement("RXFrequency"), GetElement("TXFrequency"), GetElement("Mode"),
                          (int)GetElement("ChannelLabel"));
    }

    static int Main(string[] args)
    {
        if (args.Length != 1)
        {
            Console.Error.WriteLine("usage: ChannelEdit.exe IMAGE");
            return 2;
        }
        byte[] before;
        try
        {
            before = File.ReadAllBytes(args[0]);
        }
        catch (Exception e)
        {
            Console.Error.WriteLine("ChannelEdit: cannot read image {0}: {1}", args[0], e.Message);
            return 1;
        }
        if (before.Length != ChannelLayout.ImageSize)
        {
            Console.Error.WriteLine("ChannelEdit: image {0} is {1} bytes long, not {2}", args[0],
                                    before.Length, ChannelLayout.ImageSize);
            return 1;
        }
        Check(KavrelDLL.SizeofEntireE2() == ChannelLayout.ImageSize, "SizeofEntireE2() is 32768");

        int slot = ChannelLayout.SlotOffset(Channel);
        Check(KavrelDLL._SetE2MemoryMap(before) == 1, "_SetE2MemoryMap");
        Check(KavrelDLL._ReadChannel(Channel) == 1, "_ReadChannel(7)");
        ShowChannel("before");
        Check(GetElement("ChannelNumber") == ChannelLayout.ChannelNumber(before, slot),
              "ChannelNumber is bits 0-15 of word 0");
        Check(GetElement("RXFrequency") == ChannelLayout.RXFrequency(before, slot),
              "RXFrequency is word 1");
        Check(GetElement("TXFrequency") == ChannelLayout.TXFrequency(before, slot),
              "TXFrequency is word 2");
        Check(GetElement("Mode") == ChannelLayout.Mode(before, slot), "Mode is bits 0-2 of word 3");
        Check((int)GetElement("ChannelLabel") == ChannelLayout.ChannelLabel(before, slot),
              "ChannelLabel is bits 14-21 of word 3, sign-extended");
        Check(KavrelDLL._GetChannelElement("mode", new byte[4]) == 0, "an unknown name is refused");

        uint newMode = (ChannelLayout.Mode(before, slot) + 1) & 7;
        SetElement("TXFrequency", NewTXFrequency);
        SetElement("Mode", newMode);
        SetElement("ChannelLabel", unchecked((uint)NewChannelLabel));
        Check(KavrelDLL._WriteChannel(Channel) == 1, "_WriteChannel(7)");
        ShowChannel("after");
        byte[] after = new byte[ChannelLayout.ImageSize];
        Check(KavrelDLL._GetE2MemoryMap(after) == 1, "_GetE2MemoryMap");

        // The image as it must be: word 2 replaced, and in word 3 only bits 0-2 and 14-21.
        byte[] expected = (byte[])before.Clone();
        uint word3 = ChannelLayout.Word(before, slot + 12);
        word3 = (word3 & ~7u) | newMode;
        word3 = (word3 & ~(0xFFu << 14)) | ((uint)(NewChannelLabel & 0xFF) << 14);
        ChannelLayout.PutWord(expected, slot + 8, NewTXFrequency);
        ChannelLayout.PutWord(expected, slot + 12, word3);
        int differing = -1;
        for (int i = 0; i < expected.Length && differing < 0; ++i)
        {
            if (after[i] != expected[i])
            {
                differing = i;
            }
        }
        Check(differing < 0, differing < 0 ? "" :
              String.Format("image byte {0} is 0x{1:X2}, expected 0x{2:X2}", differing,
                            after[differing], expected[differing]));
        Check(ChannelLayout.ChannelLabel(after, slot) == NewChannelLabel,
              "the image holds ChannelLabel -3");

        Console.WriteLine("{0} passed, {1} failed", passed, failed);
        return failed == 0 ? 0 : 1;
    }
}

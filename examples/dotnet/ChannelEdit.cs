// ChannelEdit: an example .NET host of KavrelDLL in C#. It declares the functions it calls
// with P/Invoke, cdecl as the library's header states: byte arrays for buffers and texts,
// strings for element names (plain ASCII, so the ANSI code page of LPStr cannot alter
// them). It loads an E2 memory image, edits channel 7 (transmit frequency, mode and channel
// label) and the text of label 3, and checks every byte of the edited image against its
// own reading of the layout: only the edited bits may change.
//
//   mono ChannelEdit.exe IMAGE       (on Windows: ChannelEdit.exe IMAGE)
//
// The library is found by the name KavrelDLL. On Windows an AnyCPU build runs as a 32- or
// 64-bit process as the machine decides, so ChannelEdit.csproj puts both DLLs, of the same
// name, in the x86\ and x64\ folders beside the program, and LibraryFolder loads the one of
// the process's word size by its full path before the first call; DllImport then finds it
// loaded. A program built for one word size may instead have KavrelDLL.dll beside it. On
// Linux the dllmap of ChannelEdit.exe.config names libKavrelDLL.so.1.
// Exit status 0 when every check passed, 1 when one failed or the image is unusable, 2 for
// a wrong command line.
using System;
using System.ComponentModel;
using System.IO;
using System.Runtime.InteropServices;

// Loads KavrelDLL.dll from x64\ or x86\ beside the program, by its full path, so that no
// other DLL of the name (the current folder, PATH) is taken. Its state (image, working
// records, ALE map) belongs to the process and lasts as long as the DLL stays loaded.
static class LibraryFolder
{
    const uint LoadWithAlteredSearchPath = 0x00000008;

    // Windows' own API, declared with its own convention (Winapi); only KavrelDLL's
    // functions are cdecl.
    [DllImport("kernel32", CharSet = CharSet.Unicode, SetLastError = true)]
    static extern IntPtr LoadLibraryExW(string path, IntPtr reserved, uint flags);

    public static void LoadForThisProcess()
    {
        if (Environment.OSVersion.Platform != PlatformID.Win32NT)
        {
            return; // mono on Linux: the dllmap names the library
        }
        string folder = Path.Combine(AppDomain.CurrentDomain.BaseDirectory,
                                     Environment.Is64BitProcess ? "x64" : "x86");
        string path = Path.Combine(folder, "KavrelDLL.dll");
        if (!File.Exists(path))
        {
            return; // a program built for one word size, with KavrelDLL.dll beside it
        }
        if (LoadLibraryExW(path, IntPtr.Zero, LoadWithAlteredSearchPath) == IntPtr.Zero)
        {
            throw new Win32Exception(Marshal.GetLastWin32Error(), "cannot load " + path);
        }
    }
}

// A text element as the library passes it: one byte a character, the characters U+0001 to
// U+00FF standing for the bytes of the same number (ISO 8859-1), a zero byte ending a text
// shorter than the field. A .NET string is UTF-16, so a character above U+00FF has no byte
// and is refused rather than replaced.
static class Text
{
    public static byte[] Bytes(string text, int width)
    {
        if (text.Length > width)
        {
            throw new ArgumentException("\"" + text + "\" is longer than " + width + " bytes");
        }
        byte[] bytes = new byte[width];
        for (int i = 0; i < text.Length; ++i)
        {
            if (text[i] == '\0' || text[i] > '\u00FF')
            {
                throw new ArgumentException("character U+" + ((int)text[i]).ToString("X4") +
                                            " at position " + i + " has no byte in a text");
            }
            bytes[i] = (byte)text[i];
        }
        return bytes;
    }

    public static string Of(byte[] bytes)
    {
        int end = Array.IndexOf(bytes, (byte)0);
        char[] characters = new char[end < 0 ? bytes.Length : end];
        for (int i = 0; i < characters.Length; ++i)
        {
            characters[i] = (char)bytes[i];
        }
        return new string(characters);
    }
}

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

    [DllImport(Library, CallingConvention = CallingConvention.Cdecl)]
    public static extern int _ReadChannelLabel(int index);

    [DllImport(Library, CallingConvention = CallingConvention.Cdecl)]
    public static extern int _WriteChannelLabel(int index);

    [DllImport(Library, CallingConvention = CallingConvention.Cdecl)]
    public static extern int _GetChannelLabel([Out] byte[] text);

    [DllImport(Library, CallingConvention = CallingConvention.Cdecl)]
    public static extern int _SetChannelLabel([In] byte[] text);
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

    // Label slot i: 20 bytes of text at image byte 1000 + 20 * i.
    public const int LabelRegion = 1000;
    public const int LabelWidth = 20;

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
    const int Label = 3;
    const string NewLabelText = "K\u00FCste 3"; // "Küste 3": U+00FC is the byte FC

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
        try
        {
            LibraryFolder.LoadForThisProcess();
        }
        catch (Win32Exception e)
        {
            Console.Error.WriteLine("ChannelEdit: " + e.Message + ": " + e.NativeErrorCode);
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
        Check(KavrelDLL._ReadChannelLabel(Label) == 1, "_ReadChannelLabel(3)");
        Check(KavrelDLL._SetChannelLabel(Text.Bytes(NewLabelText, ChannelLayout.LabelWidth)) == 1,
              "_SetChannelLabel");
        Check(KavrelDLL._WriteChannelLabel(Label) == 1, "_WriteChannelLabel(3)");
        byte[] labelText = new byte[ChannelLayout.LabelWidth];
        Check(KavrelDLL._GetChannelLabel(labelText) == 1 && Text.Of(labelText) == NewLabelText,
              "label 3 reads back as \"K\\u00FCste 3\"");
        byte[] after = new byte[ChannelLayout.ImageSize];
        Check(KavrelDLL._GetE2MemoryMap(after) == 1, "_GetE2MemoryMap");

        // The image as it must be: word 2 replaced, and in word 3 only bits 0-2 and 14-21.
        byte[] expected = (byte[])before.Clone();
        uint word3 = ChannelLayout.Word(before, slot + 12);
        word3 = (word3 & ~7u) | newMode;
        word3 = (word3 & ~(0xFFu << 14)) | ((uint)(NewChannelLabel & 0xFF) << 14);
        ChannelLayout.PutWord(expected, slot + 8, NewTXFrequency);
        ChannelLayout.PutWord(expected, slot + 12, word3);
        // The label: its text, one byte a character, then zeros to its width.
        byte[] label = { 0x4B, 0xFC, 0x73, 0x74, 0x65, 0x20, 0x33 };
        int labelAt = ChannelLayout.LabelRegion + ChannelLayout.LabelWidth * Label;
        for (int i = 0; i < ChannelLayout.LabelWidth; ++i)
        {
            expected[labelAt + i] = i < label.Length ? label[i] : (byte)0;
        }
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

{ delphi_host: a host written in Delphi's language and compiled by Free Pascal in Delphi
  mode. It declares the library's functions by including the Delphi declarations that
  KavrelDLL.h shows, taken from the header by the build, loads an E2 memory image, changes
  the transmit frequency of channel 7 and checks that the image it takes back differs from
  the loaded one in exactly the four bytes of that field, found from the channel layout
  itself: channel slot i starts at image byte 12200 + 16 * i, and its third little-endian
  word is "TXFrequency".

    delphi_host IMAGE

  Exit status 0 when every check passed, 1 when one failed, 2 for a wrong command line or
  an image that cannot be read. }
program delphi_host;

{$mode delphi}

uses
  Classes, SysUtils;

{$I KavrelDLLDeclarations.inc}

const
  ImageSize = 32768;
  Channel = 7;
  TXFrequencyOffset = 12200 + 16 * Channel + 8;
  NewTXFrequency = 14300000;

type
  TImage = array[0..ImageSize - 1] of Byte;
  TElementValue = array[0..3] of Byte;

var
  Failed: Integer = 0;

procedure Check(Condition: Boolean; const What: string);
begin
  if not Condition then
  begin
    WriteLn('FAIL ', What);
    Inc(Failed);
  end;
end;

function LittleEndian(const Bytes: array of Byte; Offset: Integer): Cardinal;
begin
  Result := Cardinal(Bytes[Offset]) or (Cardinal(Bytes[Offset + 1]) shl 8) or
    (Cardinal(Bytes[Offset + 2]) shl 16) or (Cardinal(Bytes[Offset + 3]) shl 24);
end;

var
  Loaded, Edited: TImage;
  Value: TElementValue;
  Stream: TFileStream;
  I: Integer;
  Expected: Byte;
begin
  if ParamCount <> 1 then
  begin
    WriteLn(ErrOutput, 'usage: delphi_host IMAGE');
    Halt(2);
  end;
  try
    Stream := TFileStream.Create(ParamStr(1), fmOpenRead or fmShareDenyWrite);
    try
      if Stream.Size <> ImageSize then
        raise Exception.CreateFmt('is %d bytes, not %d', [Stream.Size, ImageSize]);
      Stream.ReadBuffer(Loaded, ImageSize);
    finally
      Stream.Free;
    end;
  except
    on E: Exception do
    begin
      WriteLn(ErrOutput, 'delphi_host: ', ParamStr(1), ': ', E.Message);
      Halt(2);
    end;
  end;

  Check(_SetE2MemoryMap(@Loaded) = 1, '_SetE2MemoryMap');
  Check(_ReadChannel(512) = 0, '_ReadChannel(512) is out of range');
  Check(_ReadChannel(Channel) = 1, '_ReadChannel(7)');
  Check(_GetChannelElement('NoSuchElement', @Value) = 0, 'an unknown name is refused');
  Check(_GetChannelElement('TXFrequency', @Value) = 1, '_GetChannelElement(TXFrequency)');
  Check(LittleEndian(Value, 0) = LittleEndian(Loaded, TXFrequencyOffset),
    Format('TXFrequency of channel 7 is %u, the image holds %u',
    [LittleEndian(Value, 0), LittleEndian(Loaded, TXFrequencyOffset)]));

  for I := 0 to 3 do
    Value[I] := Byte(NewTXFrequency shr (8 * I));
  Check(_SetChannelElement('TXFrequency', @Value) = 1, '_SetChannelElement(TXFrequency)');
  Check(_WriteChannel(Channel) = 1, '_WriteChannel(7)');
  Check(_GetE2MemoryMap(@Edited) = 1, '_GetE2MemoryMap');
  for I := 0 to ImageSize - 1 do
  begin
    Expected := Loaded[I];
    if (I >= TXFrequencyOffset) and (I < TXFrequencyOffset + 4) then
      Expected := Byte(NewTXFrequency shr (8 * (I - TXFrequencyOffset)));
    Check(Edited[I] = Expected, Format('image byte %d is %d, expected %d', [I, Edited[I], Expected]));
  end;

  if Failed > 0 then
  begin
    WriteLn(Failed, ' checks failed');
    Halt(1);
  end;
  WriteLn('channel 7 TXFrequency ', LittleEndian(Loaded, TXFrequencyOffset), ' -> ',
    NewTXFrequency, ': only its four bytes changed');
end.

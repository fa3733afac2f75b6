{ The baseline of bench/layout_bench: Free Pascal's own TReader and TWriter
  (unit Classes) reading a key layout stream into objects and writing it back,
  the way a Pascal keyboard component keeps its keys: one object per key with
  its captions and values as AnsiStrings and a font object of its own.

    fpc -O3 -XX -CX bench/fpc/layout_reader.pas -obuild/fpc-layout-reader
    build/release/bin/layout_bench --write-layout=/tmp/layout.kly
    build/fpc-layout-reader /tmp/layout.kly 10

  It prints the best and the median time of a read and of a write. }
program layout_reader;

{$mode objfpc}{$H+}

uses
  SysUtils, Classes, DateUtils;

type
  TKeyFont = class(TPersistent)
  public
    Name: AnsiString;
    Size, Color: Integer;
    Style: Integer;
  end;

  TKey = class(TCollectionItem)
  public
    Kind: Integer;
    Captions, Values: array[0..2] of AnsiString;
    Left, Top, Width, Height: Integer;
    Visible, Enabled: Boolean;
    Font: TKeyFont;
    constructor Create(ACollection: TCollection); override;
    destructor Destroy; override;
  end;

constructor TKey.Create(ACollection: TCollection);
begin
  inherited Create(ACollection);
  Font := TKeyFont.Create;
end;

destructor TKey.Destroy;
begin
  Font.Free;
  inherited Destroy;
end;

procedure ReadKeys(Reader: TReader; Keys: TCollection);
var
  Key: TKey;
  Level: Integer;
begin
  Reader.ReadListBegin;
  while not Reader.EndOfList do
  begin
    Key := TKey(Keys.Add);
    Key.Kind := Reader.ReadInteger;
    for Level := 0 to 2 do Key.Captions[Level] := Reader.ReadString;
    for Level := 0 to 2 do Key.Values[Level] := Reader.ReadString;
    Key.Left := Reader.ReadInteger;
    Key.Top := Reader.ReadInteger;
    Key.Width := Reader.ReadInteger;
    Key.Height := Reader.ReadInteger;
    Key.Visible := Reader.ReadBoolean;
    Key.Enabled := Reader.ReadBoolean;
    Key.Font.Name := Reader.ReadString;
    Key.Font.Size := Reader.ReadInteger;
    Key.Font.Color := Reader.ReadInteger;
    Key.Font.Style := Reader.ReadInteger;
  end;
  Reader.ReadListEnd;
end;

procedure WriteKeys(Writer: TWriter; Keys: TCollection);
var
  I, Level: Integer;
  Key: TKey;
begin
  Writer.WriteListBegin;
  for I := 0 to Keys.Count - 1 do
  begin
    Key := TKey(Keys.Items[I]);
    Writer.WriteInteger(Key.Kind);
    for Level := 0 to 2 do Writer.WriteString(Key.Captions[Level]);
    for Level := 0 to 2 do Writer.WriteString(Key.Values[Level]);
    Writer.WriteInteger(Key.Left);
    Writer.WriteInteger(Key.Top);
    Writer.WriteInteger(Key.Width);
    Writer.WriteInteger(Key.Height);
    Writer.WriteBoolean(Key.Visible);
    Writer.WriteBoolean(Key.Enabled);
    Writer.WriteString(Key.Font.Name);
    Writer.WriteInteger(Key.Font.Size);
    Writer.WriteInteger(Key.Font.Color);
    Writer.WriteInteger(Key.Font.Style);
  end;
  Writer.WriteListEnd;
end;

procedure Sort(var A: array of Double);
var
  I, J: Integer;
  T: Double;
begin
  for I := 1 to High(A) do
  begin
    T := A[I];
    J := I - 1;
    while (J >= 0) and (A[J] > T) do
    begin
      A[J + 1] := A[J];
      Dec(J);
    end;
    A[J + 1] := T;
  end;
end;

var
  Input, Output: TMemoryStream;
  Keys: TCollection;
  Reader: TReader;
  Writer: TWriter;
  Rounds, Round, Count: Integer;
  Start: TDateTime;
  ReadMs, WriteMs: array of Double;
begin
  Input := TMemoryStream.Create;
  Input.LoadFromFile(ParamStr(1));
  Rounds := StrToIntDef(ParamStr(2), 10);
  SetLength(ReadMs, Rounds);
  SetLength(WriteMs, Rounds);
  Output := TMemoryStream.Create;
  for Round := 0 to Rounds - 1 do
  begin
    Keys := TCollection.Create(TKey);
    Input.Position := 0;
    Start := Now;
    Reader := TReader.Create(Input, 4096);
    ReadKeys(Reader, Keys);
    Reader.Free;
    ReadMs[Round] := MilliSecondSpan(Now, Start);
    Count := Keys.Count;
    Output.Position := 0;
    Start := Now;
    Writer := TWriter.Create(Output, 4096);
    WriteKeys(Writer, Keys);
    Writer.Free;
    WriteMs[Round] := MilliSecondSpan(Now, Start);
    Keys.Free;
  end;
  Sort(ReadMs);
  Sort(WriteMs);
  WriteLn(Format('%d keys, %d bytes: read best %.1f ms, median %.1f ms; write best %.1f ms, median %.1f ms',
    [Count, Input.Size, ReadMs[0], ReadMs[Rounds div 2], WriteMs[0], WriteMs[Rounds div 2]]));
  if Output.Size <> Input.Size then WriteLn('written size differs: ', Output.Size);
end.

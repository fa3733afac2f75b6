// The form description of the key properties dialog, built into the
// library; the dialog's constructor reads it.

#include "tastora/runtime/editor/KeyPropertiesF.h"

namespace tastora {

// Holds the whole design of the key properties dialog as form text: a radio group for the key's
// kind, two group boxes of edits for captions and values, two drop-down lists for the size, a font
// button with its label, and OK and Cancel. The first call builds the string, and later calls
// return the same one. The form class depends on the names in it: its component fields are found
// by object name and its handlers by the names given to OnClose and OnClick, so a rename here
// needs the same rename there.
const std::string& KeyPropertiesFormDescription() {
  // The radio items must stay in step with TKeyType, which has one item per kind. Each size list
  // climbs in halves, so item i reads (i + 1) / 2: index 0 is 1/2, index 1, selected at first, is
  // 1, and index 3 is 2. The button results 1 and 2 are mrOk and mrCancel; Default lets Enter
  // press OK, and Cancel lets Escape press the other. Positions inside a group box count from the
  // box: NormalCaptionEdit at 60 in a box at 264 starts at 324 on the form. TabOrder likewise
  // restarts at 0 in each box.
  static const std::string text = R"dfm(object KeyPropertiesForm: TKeyPropertiesForm
  Left = 370
  Top = 216
  BorderIcons = [biSystemMenu]
  BorderStyle = bsDialog
  Caption = 'Key Properties'
  ClientHeight = 381
  ClientWidth = 395
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  Position = poDesigned
  OnClose = FormClose
  object KeyTypeRadioGroup: TRadioGroup
    Left = 8
    Top = 8
    Width = 245
    Height = 254
    Caption = ' Key Type '
    Columns = 2
    ItemIndex = 0
    Items.Strings = (
      'Normal'
      'Shift'
      'Caps Lock'
      'Escape'
      'Alt Gr'
      'Enter'
      'Tabulator'
      'Backspace'
      'Insert'
      'Delete'
      'Home'
      'End'
      'Page Up'
      'Page Down'
      'Left'
      'Right'
      'Up'
      'Down'
      'Function [ F1 - F12 ]')
    TabOrder = 0
    OnClick = KeyTypeRadioGroupClick
  end
  object KeyCaptionsGroupBox: TGroupBox
    Left = 264
    Top = 8
    Width = 121
    Height = 121
    Caption = ' Key Captions '
    TabOrder = 1
    object Label1: TLabel
      Left = 12
      Top = 24
      Caption = 'Normal:'
    end
    object Label2: TLabel
      Left = 12
      Top = 58
      Caption = 'Shift:'
    end
    object Label3: TLabel
      Left = 12
      Top = 92
      Caption = 'Alt Gr:'
    end
    object NormalCaptionEdit: TEdit
      Left = 60
      Top = 20
      Width = 49
      Height = 21
      TabOrder = 0
    end
    object ShiftCaptionEdit: TEdit
      Left = 60
      Top = 54
      Width = 49
      Height = 21
      TabOrder = 1
    end
    object AltGrCaptionEdit: TEdit
      Left = 60
      Top = 86
      Width = 49
      Height = 21
      TabOrder = 2
    end
  end
  object KeyValuesGroupBox: TGroupBox
    Left = 264
    Top = 144
    Width = 121
    Height = 118
    Caption = ' Key Values '
    TabOrder = 2
    object Label4: TLabel
      Left = 12
      Top = 24
      Caption = 'Normal:'
    end
    object Label5: TLabel
      Left = 12
      Top = 58
      Caption = 'Shift:'
    end
    object Label6: TLabel
      Left = 12
      Top = 92
      Caption = 'Alt Gr:'
    end
    object NormalValueEdit: TEdit
      Left = 60
      Top = 20
      Width = 49
      Height = 21
      TabOrder = 0
    end
    object ShiftValueEdit: TEdit
      Left = 60
      Top = 54
      Width = 49
      Height = 21
      TabOrder = 1
    end
    object AltGrValueEdit: TEdit
      Left = 60
      Top = 88
      Width = 49
      Height = 21
      TabOrder = 2
    end
  end
  object Label7: TLabel
    Left = 8
    Top = 272
    Caption = 'Key Width'
  end
  object Label8: TLabel
    Left = 76
    Top = 272
    Caption = 'Key Height'
  end
  object KeyWidthComboBox: TComboBox
    Left = 8
    Top = 288
    Width = 53
    Height = 21
    Style = csDropDownList
    ItemIndex = 1
    Items.Strings = (
      '1/2'
      '1'
      '1 1/2'
      '2'
      '2 1/2'
      '3'
      '3 1/2'
      '4'
      '4 1/2'
      '5'
      '5 1/2'
      '6'
      '6 1/2'
      '7'
      '7 1/2'
      '8'
      '8 1/2'
      '9'
      '9 1/2'
      '10')
    TabOrder = 3
  end
  object KeyHeightComboBox: TComboBox
    Left = 76
    Top = 288
    Width = 53
    Height = 21
    Style = csDropDownList
    ItemIndex = 1
    Items.Strings = (
      '1/2'
      '1'
      '1 1/2'
      '2'
      '2 1/2'
      '3'
      '3 1/2'
      '4'
      '4 1/2'
      '5'
      '5 1/2'
      '6'
      '6 1/2'
      '7'
      '7 1/2'
      '8'
      '8 1/2'
      '9'
      '9 1/2'
      '10')
    TabOrder = 4
  end
  object FontBtn: TButton
    Left = 148
    Top = 284
    Width = 75
    Height = 25
    Caption = '&Font'
    TabOrder = 5
    OnClick = FontBtnClick
  end
  object FontLabel: TLabel
    Left = 232
    Top = 289
  end
  object OKBtn: TButton
    Left = 232
    Top = 344
    Width = 75
    Height = 25
    Caption = '&OK'
    Default = True
    ModalResult = 1
    TabOrder = 6
  end
  object CancelBtn: TButton
    Left = 312
    Top = 344
    Width = 75
    Height = 25
    Cancel = True
    Caption = '&Cancel'
    ModalResult = 2
    TabOrder = 7
  end
  object FontDialog: TFontDialog
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clWindowText
    Font.Height = -11
    Font.Name = 'MS Sans Serif'
    Font.Style = []
    MinFontSize = 0
    MaxFontSize = 0
    Options = [fdEffects, fdForceFontExist]
  end
end
)dfm";
  // The string is static, so the reference outlives the call and callers need no copy; being
  // const, it reads the same for the next dialog.
  return text;
}

}  // namespace tastora

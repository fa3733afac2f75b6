#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "tastora/platform/controls/Edit.h"
#include "tastora/platform/controls/Memo.h"
#include "tastora/platform/controls/Messages.h"
#include "tastora/platform/render/Renderer.h"

using namespace tastora;

namespace {

int CountPixels(const TImage& image, TColor color, TRect r) {
  int n = 0;
  for (int y = r.Top; y < r.Bottom; ++y)
    for (int x = r.Left; x < r.Right; ++x) n += image.Pixel(x, y) == color;
  return n;
}

// Ink of antialiased text: pixels much darker than the face.
int CountDark(const TImage& image, TRect r) {
  int n = 0;
  for (int y = r.Top; y < r.Bottom; ++y)
    for (int x = r.Left; x < r.Right; ++x) {
      TColor c = image.Pixel(x, y);
      n += (c & 0xFF) + (c >> 8 & 0xFF) + (c >> 16 & 0xFF) < 300;
    }
  return n;
}

TEST(EditPaint, SunkenFrameWhiteFaceTextAndSelection) {
  TEdit edit(nullptr);
  edit.SetBounds(0, 0, 200, 24);
  edit.SetText("Hello world");
  TImage plain = RenderControl(edit);
  // Shadow on the top-left, light at the bottom-right, white inside.
  EXPECT_EQ(plain.Pixel(0, 0), ColorToRGB(clBtnShadow));
  EXPECT_EQ(plain.Pixel(199, 23), ColorToRGB(clBtnHighlight));
  EXPECT_EQ(plain.Pixel(190, 12), ColorToRGB(clWindow));
  EXPECT_GT(CountDark(plain, {2, 2, 198, 22}), 40);
  EXPECT_EQ(CountPixels(plain, ColorToRGB(clHighlight), {2, 2, 198, 22}), 0);
  edit.SetSelStart(0);
  edit.SetSelLength(5);
  TImage selected = RenderControl(edit);
  EXPECT_GT(CountPixels(selected, ColorToRGB(clHighlight), {2, 2, 198, 22}), 100);
  edit.SetColor(clYellow);
  EXPECT_EQ(RenderControl(edit).Pixel(190, 12), ColorToRGB(clYellow));
}

TEST(EditPaint, MemoShowsTheCaretLineWhenTheTextIsLong) {
  TMemo memo(nullptr);
  memo.SetBounds(0, 0, 120, 60);
  std::string text;
  for (int i = 0; i < 40; ++i) text += "\r\n";
  memo.SetText(text + "last");  // the caret at the end
  // Scrolled down: the last line shows at the bottom, empty lines above.
  TImage image = RenderControl(memo);
  EXPECT_GT(CountDark(image, {2, 30, 118, 58}), 10);
  EXPECT_EQ(CountDark(image, {2, 2, 118, 20}), 0);
  memo.SetSelStart(0);
  EXPECT_EQ(CountDark(RenderControl(memo), {2, 20, 118, 58}), 0);
}

}  // namespace

namespace {

// Line number of pos and the start of line n, counted from the text's start.
int LineOfPos(const std::string& text, int pos) {
  int line = 0;
  for (int i = 0; i < pos; ++i) {
    if (text[i] == '\r' && i + 1 < static_cast<int>(text.size()) && text[i + 1] == '\n') {
      if (i + 2 > pos) break;
      ++i;
      ++line;
    } else if (text[i] == '\r' || text[i] == '\n') {
      ++line;
    }
  }
  return line;
}

// The memo counts its lines from its view, not from the text's start: after
// every kind of change the view's line and the caret's are what a count from
// the start gives, and the caret stays in view.
TEST(EditPaint, MemoViewKeepsItsLinesThroughEveryChange) {
  TMemo memo(nullptr);
  memo.SetBounds(0, 0, 120, 60);
  std::string text;
  for (int i = 0; i < 60; ++i) text += (i % 7 == 3 ? "x\n" : i % 5 == 1 ? "ab\r" : "line\r\n");
  memo.SetText(text);
  unsigned seed = 7;
  auto next = [&seed](unsigned n) { return (seed = seed * 1103515245u + 12345u) / 65536u % n; };
  const int keys[] = {VK_UP, VK_DOWN, VK_LEFT, VK_RIGHT, VK_PRIOR, VK_NEXT, VK_DELETE, VK_HOME, VK_END};
  const int chars[] = {'a', '\r', VK_BACK, '\n'};
  for (int step = 0; step < 2000; ++step) {
    switch (next(5)) {
      case 0: memo.Perform(WM_CHAR, chars[next(4)], 0); break;
      case 1: memo.SetSelStart(static_cast<int>(next(static_cast<unsigned>(memo.GetTextLen()) + 1))); break;
      case 2: memo.Perform(WM_CHAR, 'z', 0, TShiftState{ssCtrl}); break;
      default: memo.Perform(WM_KEYDOWN, keys[next(9)], 0); break;
    }
    std::string now = memo.Text();
    ASSERT_EQ(memo.CaretLine(), LineOfPos(now, memo.CaretPosition())) << "step " << step;
    ASSERT_EQ(memo.TopLine(), LineOfPos(now, memo.TopLineStart())) << "step " << step;
    int start = memo.TopLineStart();
    ASSERT_TRUE(start == 0 || now[start - 1] == '\n' || (now[start - 1] == '\r' && now[start] != '\n'))
        << "step " << step;
    ASSERT_GE(memo.CaretLine(), memo.TopLine());
    ASSERT_LT(memo.CaretLine(), memo.TopLine() + memo.LinesPerPage());
  }
}

// A long one-line text shows the part around the caret, the caret at the
// right edge, as when the whole was measured.
TEST(EditPaint, LongEditShowsTheTextBeforeTheCaret) {
  TEdit edit(nullptr);
  edit.SetBounds(0, 0, 200, 24);
  edit.SetText(std::string(100000, 'm') + "END");
  TImage image = RenderControl(edit);
  EXPECT_GT(CountDark(image, {150, 2, 198, 22}), 10);  // "END" and the caret at the right
  edit.SetSelStart(0);
  image = RenderControl(edit);
  EXPECT_GT(CountDark(image, {2, 2, 40, 22}), 10);  // the start shows again
}

}  // namespace

namespace {

bool SamePictures(const TImage& a, const TImage& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x)
      if (a.Pixel(x, y) != b.Pixel(x, y)) return false;
  return true;
}

// Draws only part of the control over the picture, as a live window does.
void RedrawPart(TImage& picture, const TControl& control, const TRect& part) {
  cairo_t* cr = cairo_create(picture.Surface());
  cairo_rectangle(cr, part.Left, part.Top, part.Width(), part.Height());
  cairo_clip(cr);
  PaintControl(cr, control);
  cairo_destroy(cr);
  cairo_surface_flush(picture.Surface());
}

// The part a change asks for, after a frame that drew everything; nothing
// when the whole memo is to be drawn.
std::optional<TRect> PartOf(TMemo& memo, const std::function<void()>& change) {
  TControl::AllPainted();
  uint64_t seen = memo.PaintStamp();
  change();
  TRect part;
  if (!memo.ChangedPartSince(seen, part)) return std::nullopt;
  return part;
}

}  // namespace

// A change redraws the memo's rows that show differently: a typed
// character its row, a line break the rows below it too; the whole memo
// where all of it moves.
TEST(EditPaint, MemoChangesAskForTheRowsTheyChange) {
  TMemo memo(nullptr);
  memo.SetBounds(0, 0, 200, 120);
  memo.SetText("one\r\ntwo\r\nthree");
  memo.SetSelStart(6);  // in "two"
  int h = memo.LineHeight();
  int top = memo.ShownRows().Top;
  std::optional<TRect> typed = PartOf(memo, [&] { memo.Perform(WM_CHAR, 'x', 0); });
  ASSERT_TRUE(typed);
  EXPECT_EQ(typed->Top, top + h);
  EXPECT_EQ(typed->Bottom, top + 2 * h);
  std::optional<TRect> up = PartOf(memo, [&] { memo.Perform(WM_KEYDOWN, VK_UP, 0); });
  ASSERT_TRUE(up);
  EXPECT_EQ(up->Top, top);
  EXPECT_EQ(up->Bottom, top + 2 * h);
  std::optional<TRect> broken = PartOf(memo, [&] { memo.Perform(WM_CHAR, '\r', 0); });
  ASSERT_TRUE(broken);
  EXPECT_EQ(broken->Top, top);
  EXPECT_EQ(broken->Bottom, top + 4 * h);  // "three" moved down a row
  // Another change before the frame whole: the whole stays asked for.
  EXPECT_FALSE(PartOf(memo, [&] {
    memo.SetColor(clYellow);
    memo.Perform(WM_CHAR, 'y', 0);
  }));
  // Nothing has been drawn yet: no part, however small the change.
  TMemo fresh(nullptr);
  fresh.SetBounds(0, 0, 200, 120);
  uint64_t seen = fresh.PaintStamp();
  fresh.Perform(WM_CHAR, 'x', 0);
  TRect part;
  EXPECT_FALSE(fresh.ChangedPartSince(seen, part));
}

// However the memo changes, drawing only the part it asks for over its
// last picture gives the picture drawn whole.
TEST(EditPaint, MemoRedrawnInPartsEqualsTheWholePicture) {
  TMemo memo(nullptr);
  memo.SetBounds(0, 0, 160, 90);
  std::string text;
  for (int i = 0; i < 30; ++i) text += (i % 7 == 3 ? "x\n" : i % 5 == 1 ? "\xc3\x89gal\r" : "line\r\n");
  memo.SetText(text);
  memo.SetSelStart(20);
  unsigned seed = 11;
  auto next = [&seed](unsigned n) { return (seed = seed * 1103515245u + 12345u) / 65536u % n; };
  const int keys[] = {VK_UP, VK_DOWN, VK_LEFT, VK_RIGHT, VK_PRIOR, VK_NEXT, VK_DELETE, VK_HOME, VK_END, VK_INSERT};
  const int chars[] = {'a', 'W', '\r', VK_BACK, '\n', 'g'};
  TImage shown = RenderControl(memo);
  int parts = 0;
  for (int step = 0; step < 1500; ++step) {
    TControl::AllPainted();
    uint64_t seen = memo.PaintStamp();
    switch (next(7)) {
      case 0:
      case 1: memo.Perform(WM_CHAR, chars[next(6)], 0); break;
      case 2: memo.SetSelStart(static_cast<int>(next(static_cast<unsigned>(memo.GetTextLen()) + 1))); break;
      case 3: memo.SetSelLength(static_cast<int>(next(12))); break;
      case 4:
        TCustomEdit::SetCaretBlinkShown(!TCustomEdit::CaretBlinkShown());
        memo.InvalidateCaret();
        break;
      default: memo.Perform(WM_KEYDOWN, keys[next(10)], 0); break;
    }
    TRect part;
    if (memo.ChangedPartSince(seen, part)) {
      RedrawPart(shown, memo, part);
      ++parts;
    } else {
      shown = RenderControl(memo);
    }
    ASSERT_TRUE(SamePictures(shown, RenderControl(memo))) << "step " << step;
  }
  TCustomEdit::SetCaretBlinkShown(true);
  EXPECT_GT(parts, 750);
}

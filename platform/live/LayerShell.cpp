/*
 * Shows top-level controls as panels on a Wayland compositor's layer shell and collects what the
 * pointer and the fingers do on them. A panel is drawn only after a round trip: Show asks for a
 * size, the compositor answers with a configure, and Paint then fills a shared-memory buffer and
 * commits it. The listeners run while Wait or Open dispatches events; they change the panel's
 * state or queue input and closings, which TakeInput and TakeClosed hand out afterwards. Frame
 * callbacks and buffer releases also arrive that way, so without Wait a panel stops after its
 * first pictures.
 */
#include "tastora/platform/live/LayerShell.h"

#include <cairo.h>
#include <linux/input-event-codes.h>
#include <poll.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

#include "tastora/platform/controls/ControlMetrics.h"
#include "tastora/platform/core/Tracked.h"
#include "tastora/platform/forms/Form.h"
#include "tastora/platform/graphics/Color.h"
#include "tastora/platform/input/Screen.h"
#include "tastora/platform/render/PainterRegistry.h"
#include "tastora/platform/render/Renderer.h"
#include "wlr-layer-shell-unstable-v1-client.h"

namespace tastora {

namespace {
// The versions bound: wl_seat 5 gives the pointer's frames and the touch's
// cancel, all that the panels take.
constexpr uint32_t kSeatVersion = 5;
constexpr uint32_t kLayerShellVersion = 1;
constexpr int kBytesPerPixel = 4;
}  // namespace

/// One shared-memory picture that the compositor shows until it releases
/// it.
struct TBuffer {
  wl_buffer* Buffer = nullptr;
  void* Pixels = nullptr;
  size_t Size = 0;
  int Width = 0;
  int Height = 0;
  // Set by Paint just before the commit and cleared by the Release listener. While it is true the
  // compositor may be reading the pixels, so nothing may draw into them or unmap them for a new
  // size.
  bool Busy = false;

  ~TBuffer() { Reset(); }
  // Works on an empty buffer too. The mapping goes before Size is cleared, as munmap needs the
  // length. The zero width and height afterwards differ from a real panel's size, which makes
  // Paint build a new buffer.
  void Reset() {
    if (Buffer != nullptr) wl_buffer_destroy(Buffer);
    if (Pixels != nullptr) munmap(Pixels, Size);
    Buffer = nullptr;
    Pixels = nullptr;
    Size = 0;
    Width = Height = 0;
    Busy = false;
  }
};

// The connection and what the listeners share. The protocol pointers stay null until the
// compositor has offered their object, and the shell's destructor gives them back. PointerPanel
// and the fingers' Panel only borrow panels from FPanels, so Close must clear them before a panel
// is freed.
struct TLayerShell::TState {
  wl_display* Display = nullptr;
  wl_registry* Registry = nullptr;
  wl_compositor* Compositor = nullptr;
  wl_shm* Shm = nullptr;
  wl_seat* Seat = nullptr;
  wl_pointer* Pointer = nullptr;
  wl_touch* Touch = nullptr;
  zwlr_layer_shell_v1* Shell = nullptr;
  // The panel that the pointer is on, and where on it (display pixels).
  TPanel* PointerPanel = nullptr;
  double PointerX = 0;
  double PointerY = 0;
  // The panel each finger went down on, and where it last was.
  struct TFinger {
    int32_t Id;
    TPanel* Panel;
    TPoint Screen;
  };
  // Holds at most one entry for an id, as Down removes an earlier one first.
  std::vector<TFinger> Fingers;
  // In the order the events came; a press and its release rely on that order when the backend
  // replays them.
  std::vector<TLayerInput> Input;
  std::vector<TControl*> Closed;
};

struct TLayerShell::TPanel {
  TLayerShell* Shell = nullptr;
  TTracked<TControl> Root;
  TWindowRole Role;
  // True for forms: the surface then shows only the client area, and the form's frame lies outside
  // it.
  bool Framed = false;
  double Scale = 1;
  wl_surface* Surface = nullptr;
  zwlr_layer_surface_v1* Layer = nullptr;
  // Not null from a commit until the compositor asks for the next frame; Paint leaves the panel
  // alone meanwhile.
  wl_callback* Frame = nullptr;
  // False until a configure answers the last size asked for. The protocol forbids attaching a
  // buffer before the first one.
  bool Configured = false;
  // Starts true so that the first picture is drawn whatever the paint generation is.
  bool Damaged = true;
  uint64_t PaintedGeneration = 0;
  // The size the compositor gave (display pixels), and the logical client
  // size last asked for.
  int Width = 0;
  int Height = 0;
  TPoint Asked;
  // Two, so that one can be drawn while the compositor still holds the other. Their addresses are
  // given to the release listener, so a panel must stay where it was allocated.
  TBuffer Buffers[2];

  // The frame callback goes first so that it cannot fire for a freed panel, and the layer surface
  // goes before the wl_surface it was made from. The buffers follow by themselves after this body.
  ~TPanel() {
    if (Frame != nullptr) wl_callback_destroy(Frame);
    if (Layer != nullptr) zwlr_layer_surface_v1_destroy(Layer);
    if (Surface != nullptr) wl_surface_destroy(Surface);
  }

  TPoint ClientSize() const {
    return Framed ? TPoint{Root->ClientWidth(), Root->ClientHeight()} : TPoint{Root->Width(), Root->Height()};
  }
  TPoint ClientOrigin() const { return Framed ? Root->ClientOrigin() : TPoint{Root->Left(), Root->Top()}; }
  // Rounds to the nearest display pixel: at a scale of 1.25, 101 logical pixels are 126.25 and
  // become 126.
  int ToDisplay(int logical) const { return static_cast<int>(std::lround(logical * Scale)); }

  // The screen point of a point on the surface: down to the logical pixel
  // it falls in.
  TPoint ToScreen(double x, double y) const {
    TPoint origin = ClientOrigin();
    // The floor matters left of or above the surface, where a drag can lead: at a scale of 2, x =
    // -1 gives -0.5 and so logical pixel -1, where a plain cast would give 0. Inside, x = 101
    // gives 50.
    return {origin.x + static_cast<int>(std::floor(x / Scale)), origin.y + static_cast<int>(std::floor(y / Scale))};
  }

  // Asks for root's size (and, floating, its distance from the bottom).
  void AskSize() {
    // Remembered so that Paint can tell a size the program changed from one already asked for. The
    // requests below are only pending state; they take effect at the caller's next
    // wl_surface_commit.
    Asked = ClientSize();
    TPoint screen = ScreenSize();
    if (Role.Dock == wdNone) {
      TPoint origin = ClientOrigin();
      // On a screen 720 high, a control at 500 that is 200 high leaves 20 below it, which is 30
      // display pixels at a scale of 1.5. A control reaching past the bottom gets a margin of 0.
      int margin = std::max(0, screen.y - (origin.y + Asked.y));
      zwlr_layer_surface_v1_set_anchor(Layer, ZWLR_LAYER_SURFACE_V1_ANCHOR_BOTTOM);
      zwlr_layer_surface_v1_set_margin(Layer, 0, 0, ToDisplay(margin), 0);
      zwlr_layer_surface_v1_set_size(Layer, ToDisplay(Asked.x), ToDisplay(Asked.y));
      zwlr_layer_surface_v1_set_exclusive_zone(Layer, 0);
      return;
    }
    uint32_t edge = Role.Dock == wdTop ? ZWLR_LAYER_SURFACE_V1_ANCHOR_TOP : ZWLR_LAYER_SURFACE_V1_ANCHOR_BOTTOM;
    // Across the output; the room beside it stays free of windows.
    zwlr_layer_surface_v1_set_anchor(Layer, edge | ZWLR_LAYER_SURFACE_V1_ANCHOR_LEFT | ZWLR_LAYER_SURFACE_V1_ANCHOR_RIGHT);
    // Width 0 leaves the width to the compositor, which the protocol allows only because both the
    // left and the right edge are anchored above.
    zwlr_layer_surface_v1_set_size(Layer, 0, ToDisplay(Asked.y));
    zwlr_layer_surface_v1_set_exclusive_zone(Layer, ToDisplay(Asked.y));
  }

  // Root takes the size the compositor gave, where its surface stands.
  void Configure(int width, int height) {
    // A zero means that the compositor leaves that side to the panel: the size it had is kept, and
    // a panel that has none yet takes the one it asked for.
    if (width > 0) Width = width;
    if (height > 0) Height = height;
    if (Width <= 0) Width = ToDisplay(Asked.x);
    if (Height <= 0) Height = ToDisplay(Asked.y);
    Damaged = true;
    if (Root == nullptr) return;
    TPoint screen = ScreenSize();
    // Back to logical pixels: 1920 display pixels at a scale of 1.5 are 1280.
    int w = static_cast<int>(std::lround(Width / Scale));
    int h = static_cast<int>(std::lround(Height / Scale));
    TPoint origin = ClientOrigin();
    // A floating panel is anchored at the bottom only, so the compositor centres it across the
    // output and root is put where that lands: on a screen 1280 wide, a panel of 400 stands at
    // 440. Input points depend on this, as ToScreen adds root's origin.
    int left = Role.Dock == wdNone ? (screen.x - w) / 2 : 0;
    int top = Role.Dock == wdTop ? 0 : Role.Dock == wdBottom ? screen.y - h : origin.y;
    // The surface covers the client area but SetBounds takes the outer bounds, so the frame is
    // added back. A form 408 wide with a client width of 400 has frameX 8; given 500, it becomes
    // 508 wide. Likewise offset moves the form so that its client corner, not its own, meets the
    // surface's corner.
    int frameX = Root->Width() - ClientSize().x;
    int frameY = Root->Height() - ClientSize().y;
    TPoint offset{origin.x - Root->Left(), origin.y - Root->Top()};
    Root->SetBounds(left - offset.x, top - offset.y, w + frameX, h + frameY);
    // Taken from root after the change, not from the compositor's numbers: if root settled on
    // another size, Paint would otherwise see a difference and ask again, round after round.
    Asked = ClientSize();
  }

  TBuffer* FreeBuffer() {
    for (TBuffer& b : Buffers)
      if (!b.Busy) return &b;
    return nullptr;
  }
};

namespace {

// A buffer of width x height pixels in a shared-memory file of its own.
bool MakeBuffer(wl_shm* shm, TBuffer& buffer, int width, int height) {
  // From here on a failure leaves the buffer empty, never with the old size, so the next Paint
  // tries again. Only a buffer that is not busy may come here.
  buffer.Reset();
  const int stride = width * kBytesPerPixel;
  // For 1920 x 48 pixels the stride is 7680 bytes and the size 368640.
  const size_t size = static_cast<size_t>(stride) * static_cast<size_t>(height);
  int fd = memfd_create("tastora-panel", MFD_CLOEXEC);
  if (fd < 0) return false;
  if (ftruncate(fd, static_cast<off_t>(size)) != 0) {
    close(fd);
    return false;
  }
  // Shared, so that what cairo draws here is what the compositor reads through its own mapping of
  // the same file.
  void* pixels = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  if (pixels == MAP_FAILED) {
    close(fd);
    return false;
  }
  wl_shm_pool* pool = wl_shm_create_pool(shm, fd, static_cast<int32_t>(size));
  // XRGB8888 has the same layout as the cairo RGB24 surface that Paint lays over these pixels; the
  // two must change together. Neither has alpha, so panels are opaque.
  buffer.Buffer = wl_shm_pool_create_buffer(pool, 0, width, height, stride, WL_SHM_FORMAT_XRGB8888);
  // The pool and the descriptor are needed only to create the buffer: the wl_buffer and the
  // mapping each keep the memory alive.
  wl_shm_pool_destroy(pool);
  close(fd);
  buffer.Pixels = pixels;
  buffer.Size = size;
  buffer.Width = width;
  buffer.Height = height;
  return true;
}

// Gives the objects of the seat back: with a release request where their
// version has one, destroyed on this side only where it is older.
void Drop(wl_pointer* pointer) {
  if (wl_pointer_get_version(pointer) >= WL_POINTER_RELEASE_SINCE_VERSION) wl_pointer_release(pointer);
  else wl_pointer_destroy(pointer);
}
void Drop(wl_touch* touch) {
  if (wl_touch_get_version(touch) >= WL_TOUCH_RELEASE_SINCE_VERSION) wl_touch_release(touch);
  else wl_touch_destroy(touch);
}
void Drop(wl_seat* seat) {
  if (wl_seat_get_version(seat) >= WL_SEAT_RELEASE_SINCE_VERSION) wl_seat_release(seat);
  else wl_seat_destroy(seat);
}

}  // namespace

// The compositor's events, each handed to the shell or panel it concerns.
struct TListeners {
  using TState = TLayerShell::TState;
  using TPanel = TLayerShell::TPanel;

  // Called once for each object the compositor offers, during the round trips in Open. Objects not
  // named here are passed over.
  static void Global(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t version) {
    auto* f = static_cast<TState*>(data);
    std::string which = interface;
    if (which == wl_compositor_interface.name) {
      f->Compositor = static_cast<wl_compositor*>(wl_registry_bind(registry, name, &wl_compositor_interface, 1));
    } else if (which == wl_shm_interface.name) {
      f->Shm = static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
    } else if (which == wl_seat_interface.name && f->Seat == nullptr) {
      // Never binds above the version offered, which would be a protocol error: an offer of 9 is
      // bound as 5, an offer of 3 as 3. Only the first seat is used.
      f->Seat = static_cast<wl_seat*>(
          wl_registry_bind(registry, name, &wl_seat_interface, std::min(version, kSeatVersion)));
      wl_seat_add_listener(f->Seat, &kSeat, f);
    } else if (which == zwlr_layer_shell_v1_interface.name) {
      f->Shell = static_cast<zwlr_layer_shell_v1*>(
          wl_registry_bind(registry, name, &zwlr_layer_shell_v1_interface, kLayerShellVersion));
    }
  }
  static void GlobalRemove(void*, wl_registry*, uint32_t) {}
  static constexpr wl_registry_listener kRegistry = {Global, GlobalRemove};

  // Comes again whenever a device is plugged in or removed, so each device is taken only when it
  // is not held yet and dropped only when it is.
  static void Capabilities(void* data, wl_seat* seat, uint32_t caps) {
    auto* f = static_cast<TState*>(data);
    const bool pointer = (caps & WL_SEAT_CAPABILITY_POINTER) != 0;
    const bool touch = (caps & WL_SEAT_CAPABILITY_TOUCH) != 0;
    if (pointer && f->Pointer == nullptr) {
      f->Pointer = wl_seat_get_pointer(seat);
      wl_pointer_add_listener(f->Pointer, &kPointer, f);
    } else if (!pointer && f->Pointer != nullptr) {
      Drop(f->Pointer);
      f->Pointer = nullptr;
      f->PointerPanel = nullptr;
    }
    if (touch && f->Touch == nullptr) {
      f->Touch = wl_seat_get_touch(seat);
      wl_touch_add_listener(f->Touch, &kTouch, f);
    } else if (!touch && f->Touch != nullptr) {
      Drop(f->Touch);
      f->Touch = nullptr;
      f->Fingers.clear();
    }
  }
  static void SeatName(void*, wl_seat*, const char*) {}
  static constexpr wl_seat_listener kSeat = {Capabilities, SeatName};

  // The user data is the panel that Show stored on the surface. The surface can be null when an
  // event was under way while the surface was destroyed.
  static TPanel* PanelOfSurface(wl_surface* surface) {
    return surface != nullptr ? static_cast<TPanel*>(wl_surface_get_user_data(surface)) : nullptr;
  }

  // The panel is set before Motion is called, which needs it to turn the position into a screen
  // point. Entering thus counts as a move, and a press that follows without motion has a position.
  static void Enter(void* data, wl_pointer*, uint32_t, wl_surface* surface, wl_fixed_t x, wl_fixed_t y) {
    auto* f = static_cast<TState*>(data);
    f->PointerPanel = PanelOfSurface(surface);
    Motion(data, nullptr, 0, x, y);
  }
  static void Leave(void* data, wl_pointer*, uint32_t, wl_surface*) { static_cast<TState*>(data)->PointerPanel = nullptr; }
  static void Motion(void* data, wl_pointer*, uint32_t, wl_fixed_t x, wl_fixed_t y) {
    auto* f = static_cast<TState*>(data);
    f->PointerX = wl_fixed_to_double(x);
    f->PointerY = wl_fixed_to_double(y);
    if (f->PointerPanel == nullptr || f->PointerPanel->Root == nullptr) return;
    TLayerInput input;
    input.Kind = TLayerInput::liMove;
    input.Screen = f->PointerPanel->ToScreen(f->PointerX, f->PointerY);
    f->Input.push_back(input);
  }
  // The event carries no position, so the one kept by the last Enter or Motion is used.
  static void Button(void* data, wl_pointer*, uint32_t, uint32_t, uint32_t button, uint32_t state) {
    auto* f = static_cast<TState*>(data);
    if (f->PointerPanel == nullptr || f->PointerPanel->Root == nullptr) return;
    TLayerInput input;
    input.Kind = TLayerInput::liButton;
    input.Screen = f->PointerPanel->ToScreen(f->PointerX, f->PointerY);
    input.Button = button == BTN_RIGHT ? mbRight : button == BTN_MIDDLE ? mbMiddle : mbLeft;
    input.Down = state == WL_POINTER_BUTTON_STATE_PRESSED;
    f->Input.push_back(input);
  }
  // This and the empty handlers below must exist although they do nothing: libwayland ends the
  // program when an event arrives whose listener entry is null.
  static void Axis(void*, wl_pointer*, uint32_t, uint32_t, wl_fixed_t) {}
  static void PointerFrame(void*, wl_pointer*) {}
  static void AxisSource(void*, wl_pointer*, uint32_t) {}
  static void AxisStop(void*, wl_pointer*, uint32_t, uint32_t) {}
  static void AxisDiscrete(void*, wl_pointer*, uint32_t, int32_t) {}
  // The last entry may be null because its event belongs to a later version than the seat is ever
  // bound at; raising kSeatVersion needs a handler there. The same goes for the two nulls in
  // kTouch.
  static constexpr wl_pointer_listener kPointer = {Enter, Leave, Motion, Button, Axis, PointerFrame,
                                                   AxisSource, AxisStop, AxisDiscrete, nullptr};

  static TState::TFinger* FingerOf(TState* f, int32_t id) {
    for (auto& finger : f->Fingers)
      if (finger.Id == id) return &finger;
    return nullptr;
  }
  static void Touched(TState* f, TLayerInput::TKind kind, TState::TFinger& finger) {
    TLayerInput input;
    input.Kind = kind;
    input.Finger = finger.Id;
    input.Screen = finger.Screen;
    f->Input.push_back(input);
  }
  static void Down(void* data, wl_touch*, uint32_t, uint32_t, wl_surface* surface, int32_t id, wl_fixed_t x,
                   wl_fixed_t y) {
    auto* f = static_cast<TState*>(data);
    TPanel* panel = PanelOfSurface(surface);
    if (panel == nullptr || panel->Root == nullptr) return;
    std::erase_if(f->Fingers, [id](const TState::TFinger& p) { return p.Id == id; });
    // Later events of this finger name only its id, not a surface, so the panel is kept here, and
    // the finger stays with it even when it slides off.
    f->Fingers.push_back({id, panel, panel->ToScreen(wl_fixed_to_double(x), wl_fixed_to_double(y))});
    Touched(f, TLayerInput::liTouchDown, f->Fingers.back());
  }
  static void TouchMotion(void* data, wl_touch*, uint32_t, int32_t id, wl_fixed_t x, wl_fixed_t y) {
    auto* f = static_cast<TState*>(data);
    TState::TFinger* finger = FingerOf(f, id);
    if (finger == nullptr || finger->Panel->Root == nullptr) return;
    finger->Screen = finger->Panel->ToScreen(wl_fixed_to_double(x), wl_fixed_to_double(y));
    Touched(f, TLayerInput::liTouchMove, *finger);
  }
  // A finger lifts where it last was.
  static void Up(void* data, wl_touch*, uint32_t, uint32_t, int32_t id) {
    auto* f = static_cast<TState*>(data);
    TState::TFinger* finger = FingerOf(f, id);
    if (finger == nullptr) return;
    // Queued before the finger is erased, since the reference points into Fingers. It is sent even
    // when root is gone, so that the receiver can end the touch.
    Touched(f, TLayerInput::liTouchUp, *finger);
    std::erase_if(f->Fingers, [id](const TState::TFinger& p) { return p.Id == id; });
  }
  static void TouchFrame(void*, wl_touch*) {}
  // Turns a cancel into a lift of each finger that is down, so no touch stays open in the backend.
  // Each Up erases the front finger, which ends the loop.
  static void Cancel(void* data, wl_touch* touch) {
    auto* f = static_cast<TState*>(data);
    while (!f->Fingers.empty()) Up(data, touch, 0, 0, f->Fingers.front().Id);
  }
  static constexpr wl_touch_listener kTouch = {Down, Up, TouchMotion, TouchFrame, Cancel, nullptr, nullptr};

  static void LayerConfigure(void* data, zwlr_layer_surface_v1* layer, uint32_t serial, uint32_t width,
                             uint32_t height) {
    auto* panel = static_cast<TPanel*>(data);
    // The acknowledgement must come before the commit that answers this configure; that commit is
    // the one Paint makes with the new picture.
    zwlr_layer_surface_v1_ack_configure(layer, serial);
    panel->Configured = true;
    panel->Configure(static_cast<int>(width), static_cast<int>(height));
  }
  // Only notes the root. The panel stays until Close or DropHidden removes it, so it is not freed
  // inside its own callback.
  static void LayerClosed(void* data, zwlr_layer_surface_v1*) {
    auto* panel = static_cast<TPanel*>(data);
    if (panel->Root != nullptr) panel->Shell->F->Closed.push_back(panel->Root.Get());
  }
  static constexpr zwlr_layer_surface_v1_listener kLayer = {LayerConfigure, LayerClosed};

  // A frame callback fires once. Clearing Frame lets Paint draw again and keeps the panel's
  // destructor from destroying the callback a second time.
  static void FrameDone(void* data, wl_callback* callback, uint32_t) {
    auto* panel = static_cast<TPanel*>(data);
    wl_callback_destroy(callback);
    panel->Frame = nullptr;
  }
  static constexpr wl_callback_listener kFrame = {FrameDone};

  static void Release(void* data, wl_buffer*) { static_cast<TBuffer*>(data)->Busy = false; }
  static constexpr wl_buffer_listener kBuffer = {Release};
};

TLayerShell::TLayerShell() : F(std::make_unique<TState>()) {}

std::unique_ptr<TLayerShell> TLayerShell::Open(std::string& why) {
  const char* name = std::getenv("WAYLAND_DISPLAY");
  if (name == nullptr || *name == '\0') {
    why = "not on a Wayland display";
    return nullptr;
  }
  // libwayland looks for a socket name in XDG_RUNTIME_DIR, and says so on
  // the terminal where that is not set.
  if (name[0] != '/' && std::getenv("XDG_RUNTIME_DIR") == nullptr) {
    why = "XDG_RUNTIME_DIR is not set";
    return nullptr;
  }
  std::unique_ptr<TLayerShell> shell(new TLayerShell());
  TState& f = *shell->F;
  // With null, libwayland reads WAYLAND_DISPLAY itself. On every failure from here on the shell's
  // destructor undoes what was opened.
  f.Display = wl_display_connect(nullptr);
  if (f.Display == nullptr) {
    why = std::string("the Wayland compositor '") + name + "' cannot be reached";
    return nullptr;
  }
  f.Registry = wl_display_get_registry(f.Display);
  wl_registry_add_listener(f.Registry, &TListeners::kRegistry, &f);
  // The globals, then the seat's capabilities.
  wl_display_roundtrip(f.Display);
  wl_display_roundtrip(f.Display);
  // A seat is not required: without one the panels show but give no input.
  if (f.Shell == nullptr || f.Compositor == nullptr || f.Shm == nullptr) {
    why = "the compositor offers no layer shell";
    return nullptr;
  }
  return shell;
}

// The panels' objects live on this connection and must go before it is closed. The null checks
// also serve a shell that Open gave up halfway. The flush sends the last requests, as
// disconnecting does not.
TLayerShell::~TLayerShell() {
  FPanels.clear();
  TState& f = *F;
  if (f.Pointer != nullptr) Drop(f.Pointer);
  if (f.Touch != nullptr) Drop(f.Touch);
  if (f.Seat != nullptr) Drop(f.Seat);
  if (f.Shell != nullptr) zwlr_layer_shell_v1_destroy(f.Shell);
  if (f.Shm != nullptr) wl_shm_destroy(f.Shm);
  if (f.Compositor != nullptr) wl_compositor_destroy(f.Compositor);
  if (f.Registry != nullptr) wl_registry_destroy(f.Registry);
  if (f.Display != nullptr) {
    wl_display_flush(f.Display);
    wl_display_disconnect(f.Display);
  }
}

// A null root finds a panel whose control is gone. Close needs that for DropHidden, while Shows
// rules null out first.
TLayerShell::TPanel* TLayerShell::PanelOf(const TControl* root) const {
  for (const auto& p : FPanels)
    if (p->Root == root) return p.get();
  return nullptr;
}

bool TLayerShell::Shows(const TControl* root) const { return root != nullptr && PanelOf(root) != nullptr; }

void TLayerShell::Show(TControl& root, const TWindowRole& role) {
  // A root already shown keeps its panel as it is; another role or scale takes effect only after
  // Close and a new Show.
  if (Shows(&root)) return;
  TState& f = *F;
  auto panel = std::make_unique<TPanel>();
  panel->Shell = this;
  panel->Root = &root;
  panel->Role = role;
  panel->Framed = Is<TCustomForm>(&root);
  panel->Scale = ControlMetrics().Scale;
  panel->Surface = wl_compositor_create_surface(f.Compositor);
  wl_surface_set_user_data(panel->Surface, panel.get());
  // The null output lets the compositor choose the screen.
  panel->Layer = zwlr_layer_shell_v1_get_layer_surface(f.Shell, panel->Surface, nullptr,
                                                       ZWLR_LAYER_SHELL_V1_LAYER_TOP, "tastora");
  zwlr_layer_surface_v1_add_listener(panel->Layer, &TListeners::kLayer, panel.get());
  // Typing stays with the window that has the keyboard.
  zwlr_layer_surface_v1_set_keyboard_interactivity(panel->Layer, ZWLR_LAYER_SURFACE_V1_KEYBOARD_INTERACTIVITY_NONE);
  panel->AskSize();
  // The first commit, without a buffer, asks for the first configure.
  wl_surface_commit(panel->Surface);
  // Growing the vector moves only the unique_ptr, not the panel, so the address given to the
  // listeners and the surface stays good.
  FPanels.push_back(std::move(panel));
}

void TLayerShell::Close(const TControl* root) {
  TState& f = *F;
  for (auto it = FPanels.begin(); it != FPanels.end(); ++it) {
    if ((*it)->Root != root) continue;
    TPanel* gone = it->get();
    // Both borrowed pointers are cleared before the erase; a later motion or touch event would
    // otherwise reach a freed panel.
    if (f.PointerPanel == gone) f.PointerPanel = nullptr;
    std::erase_if(f.Fingers, [gone](const TState::TFinger& p) { return p.Panel == gone; });
    FPanels.erase(it);
    // Sent now, so the panel disappears without waiting for the next Wait.
    wl_display_flush(f.Display);
    return;
  }
}

std::vector<TControl*> TLayerShell::TakeClosed() {
  std::vector<TControl*> closed;
  closed.swap(F->Closed);
  return closed;
}

// Collects first and closes afterwards, because Close erases from the list being walked. Roots
// that are gone are collected as null, once per panel: two such panels give two nulls, and each
// Close(nullptr) removes one.
void TLayerShell::DropHidden() {
  TScreen& screen = Screen();
  std::vector<const TControl*> hidden;
  for (const auto& p : FPanels) {
    TControl* root = p->Root.Get();
    if (root == nullptr || !root->Visible() || root->Parent() != nullptr || !screen.HasRoot(root))
      hidden.push_back(root);
  }
  for (const TControl* root : hidden) Close(root);
}

int TLayerShell::Paint() {
  int frames = 0;
  for (const auto& p : FPanels) {
    TPanel& panel = *p;
    // Skipped until the configure has come; Damaged stays set, so the picture is not lost but
    // drawn on a later call.
    if (panel.Root == nullptr || !panel.Configured) continue;
    // The program gave root another size: the compositor is asked for it,
    // and the picture waits for its answer.
    TPoint size = panel.ClientSize();
    if (size.x != panel.Asked.x || size.y != panel.Asked.y) {
      panel.AskSize();
      panel.Configured = false;
      wl_surface_commit(panel.Surface);
      continue;
    }
    if (panel.Frame != nullptr) continue;
    // The generation is one count for all controls, so a change anywhere in the program can redraw
    // a panel; an equal count means that nothing asked for painting.
    if (!panel.Damaged && TControl::PaintGeneration() == panel.PaintedGeneration) continue;
    TBuffer* buffer = panel.FreeBuffer();
    if (buffer == nullptr) continue;
    if (buffer->Width != panel.Width || buffer->Height != panel.Height) {
      // On failure the panel is still marked as damaged, and the next Paint tries again.
      if (!MakeBuffer(F->Shm, *buffer, panel.Width, panel.Height)) continue;
      wl_buffer_add_listener(buffer->Buffer, &TListeners::kBuffer, buffer);
    }
    // Read before painting, so that a change made while painting raises the count past it and
    // brings another frame.
    panel.PaintedGeneration = TControl::PaintGeneration();
    panel.Damaged = false;
    cairo_surface_t* target = cairo_image_surface_create_for_data(
        static_cast<unsigned char*>(buffer->Pixels), CAIRO_FORMAT_RGB24, buffer->Width, buffer->Height,
        buffer->Width * kBytesPerPixel);
    cairo_t* cr = cairo_create(target);
    // A reused buffer still holds an earlier picture, so where PaintsWhole is false the background
    // is filled before the control is drawn.
    if (!PaintsWhole(panel.Root->ClassType())) {
      int32_t rgb = ColorToRGB(clBtnFace);
      // Red is in the lowest byte: 0xC8D0D4 gives red 0xD4, green 0xD0 and blue 0xC8.
      cairo_set_source_rgb(cr, (rgb & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, ((rgb >> 16) & 0xFF) / 255.0);
      cairo_paint(cr);
    }
    TPoint origin = panel.ClientOrigin();
    cairo_scale(cr, panel.Scale, panel.Scale);
    // Moves the client corner to the surface's corner. With a frame 4 wide at the left, the
    // drawing shifts by -4 and the frame falls outside; without a frame the shift is 0. It comes
    // after the scale, so it counts in logical pixels.
    cairo_translate(cr, -(origin.x - panel.Root->Left()), -(origin.y - panel.Root->Top()));
    PaintControl(cr, *panel.Root);
    cairo_destroy(cr);
    cairo_surface_flush(target);
    cairo_surface_destroy(target);
    wl_surface_attach(panel.Surface, buffer->Buffer, 0, 0);
    wl_surface_damage(panel.Surface, 0, 0, buffer->Width, buffer->Height);
    // Must be requested before the commit, as the callback belongs to the commit that follows it.
    panel.Frame = wl_surface_frame(panel.Surface);
    wl_callback_add_listener(panel.Frame, &TListeners::kFrame, &panel);
    buffer->Busy = true;
    wl_surface_commit(panel.Surface);
    ++frames;
  }
  return frames;
}

bool TLayerShell::Wait(int timeoutMs) {
  wl_display* display = F->Display;
  // The read can be prepared only when no events are queued, so those are handled first. Once it
  // succeeds, it must be ended by reading or by cancelling, as both branches below do.
  while (wl_display_prepare_read(display) != 0)
    if (wl_display_dispatch_pending(display) < 0) return false;
  // What could not be sent all at once goes when the socket takes it.
  short events = POLLIN;
  if (wl_display_flush(display) < 0 && errno == EAGAIN) events |= POLLOUT;
  pollfd fd{wl_display_get_fd(display), events, 0};
  // An input already collected is handled without waiting.
  int ready = poll(&fd, 1, F->Input.empty() && F->Closed.empty() ? timeoutMs : 0);
  if (ready > 0 && (fd.revents & POLLIN) != 0) {
    // Only moves the events from the socket into the queue; the listeners run in the dispatch at
    // the end.
    if (wl_display_read_events(display) < 0) return false;
  } else {
    wl_display_cancel_read(display);
  }
  if ((fd.revents & (POLLERR | POLLHUP)) != 0) return false;
  return wl_display_dispatch_pending(display) >= 0;
}

std::vector<TLayerInput> TLayerShell::TakeInput() {
  std::vector<TLayerInput> input;
  // The swap empties the queue in the same step, so each input is handed out once.
  input.swap(F->Input);
  return input;
}

}  // namespace tastora

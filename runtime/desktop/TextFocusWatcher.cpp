#include "tastora/runtime/desktop/TextFocusWatcher.h"

#include <atspi/atspi.h>
#include <dbus/dbus.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace tastora {

namespace {

bool IsText(AtspiAccessible* object) {
  AtspiStateSet* states = atspi_accessible_get_state_set(object);
  bool editable = states != nullptr && atspi_state_set_contains(states, ATSPI_STATE_EDITABLE);
  if (states != nullptr) g_object_unref(states);
  return editable || atspi_accessible_get_role(object, nullptr) == ATSPI_ROLE_TERMINAL;
}

// Turns the session's accessibility on (org.a11y.Status IsEnabled, for the
// session only): GTK applications report their focus anyway, Qt and
// Chromium ones only then. A bus that refuses leaves them as they are.
void EnableAccessibility() {
  DBusError error;
  dbus_error_init(&error);
  DBusConnection* bus = dbus_bus_get_private(DBUS_BUS_SESSION, &error);
  if (bus == nullptr) {
    dbus_error_free(&error);
    return;
  }
  dbus_connection_set_exit_on_disconnect(bus, FALSE);
  DBusMessage* set = dbus_message_new_method_call("org.a11y.Bus", "/org/a11y/bus", DBUS_INTERFACE_PROPERTIES, "Set");
  const char* interface = "org.a11y.Status";
  const char* property = "IsEnabled";
  dbus_bool_t on = TRUE;
  DBusMessageIter args, value;
  dbus_message_iter_init_append(set, &args);
  dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &interface);
  dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &property);
  dbus_message_iter_open_container(&args, DBUS_TYPE_VARIANT, DBUS_TYPE_BOOLEAN_AS_STRING, &value);
  dbus_message_iter_append_basic(&value, DBUS_TYPE_BOOLEAN, &on);
  dbus_message_iter_close_container(&args, &value);
  constexpr int kReplyMs = 2000;
  DBusMessage* reply = dbus_connection_send_with_reply_and_block(bus, set, kReplyMs, &error);
  if (reply != nullptr) dbus_message_unref(reply);
  dbus_error_free(&error);
  dbus_message_unref(set);
  dbus_connection_close(bus);
  dbus_connection_unref(bus);
}

}  // namespace

struct TTextFocusWatcher::TImpl {
  AtspiEventListener* Listener = nullptr;
  // What the last object that took the focus was; none before the first.
  std::optional<bool> Focused;
  std::optional<bool> Told;
  uint64_t Moves = 0;
  bool Password = false;

  // The event is the listener's to free.
  static void OnFocus(AtspiEvent* event, void* data) {
    // The object that lost the focus says so too; the one that takes it
    // comes next.
    if (event->detail1 != 0 && event->source != nullptr) {
      auto* self = static_cast<TImpl*>(data);
      self->Focused = IsText(event->source);
      self->Password = atspi_accessible_get_role(event->source, nullptr) == ATSPI_ROLE_PASSWORD_TEXT;
      ++self->Moves;
    }
    g_boxed_free(ATSPI_TYPE_EVENT, event);
  }

  ~TImpl() {
    if (Listener == nullptr) return;
    atspi_event_listener_deregister(Listener, "object:state-changed:focused", nullptr);
    g_object_unref(Listener);
  }
};

TTextFocusWatcher::TTextFocusWatcher() : F(std::make_unique<TImpl>()) {
  // Without a session bus, libatspi would only print a warning and lose
  // every call after it.
  const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (bus == nullptr || *bus == '\0')
    throw EDesktopOutput("no session bus to hear the applications' focus on (DBUS_SESSION_BUS_ADDRESS is not set)");
  EnableAccessibility();
  if (atspi_init() < 0) throw EDesktopOutput("cannot reach the accessibility bus (AT-SPI)");
  F->Listener = atspi_event_listener_new(TImpl::OnFocus, F.get(), nullptr);
  GError* error = nullptr;
  if (!atspi_event_listener_register(F->Listener, "object:state-changed:focused", &error)) {
    std::string why = error != nullptr ? error->message : "no reason given";
    if (error != nullptr) g_error_free(error);
    throw EDesktopOutput("the accessibility bus (AT-SPI) does not report the focus: " + why);
  }
}

TTextFocusWatcher::~TTextFocusWatcher() = default;

void TTextFocusWatcher::Poll(const std::function<void(bool text)>& changed) {
  while (g_main_context_iteration(nullptr, FALSE)) {
  }
  if (!F->Focused || F->Focused == F->Told) return;
  F->Told = F->Focused;
  changed(*F->Focused);
}

uint64_t TTextFocusWatcher::Moves() const { return F->Moves; }

bool TTextFocusWatcher::Password() const { return F->Password; }

}  // namespace tastora

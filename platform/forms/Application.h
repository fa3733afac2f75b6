#pragma once

#include <exception>
#include <functional>

#include "tastora/platform/core/Export.h"
#include "tastora/platform/core/Method.h"

TASTORA_API_BEGIN

namespace tastora {

class TCustomForm;

/// Where a loop's events come from.
class TEventSource {
 public:
  virtual ~TEventSource() = default;
  /// Brings what the user sees up to date (windows, pictures); called
  /// before every wait.
  virtual void Update() = 0;
  /// Waits for events for up to timeoutMs milliseconds (-1: until one
  /// comes), then handles every event that is there. An exception from a
  /// handler passes to the caller; the events after it wait for the next
  /// call.
  virtual void WaitAndHandle(int timeoutMs) = 0;
};

/// OnException: an exception left an event handler (sender is nil).
using TExceptionEvent = TMethod<TObject*, const std::exception&>;

/// The event loop of a program with forms. Events come from an event source
/// (the live backend installs one); without a source the loop only fires
/// timers and frees released forms, so that headless code and tests use the
/// same loop. An exception that leaves an event handler is shown to the user
/// as an error message, and the loop goes on.
class TApplication {
 public:
  ///@{
  /// The form whose closing (hidden or freed) ends Run; nil, the default,
  /// for none. Not owned.
  TCustomForm* MainForm() const { return FMainForm; }
  void SetMainForm(TCustomForm* form) { FMainForm = form; }
  ///@}

  /// Loops until Terminate, or until the main form is hidden or freed
  /// (shows it first when it is hidden).
  void Run();
  /// Handles the events that are there and the timers that are due, without
  /// waiting.
  void ProcessMessages();
  /// Loops until done() holds or the application terminates; a modal form
  /// runs this way inside whatever loop showed it.
  void RunUntil(const std::function<bool()>& done);
  /// One turn of the loop: timers, then an update and one wait of at most
  /// the time to the next timer (no wait when wait is false).
  void HandleMessage(bool wait = true);

  /// Ends Run (and every RunUntil) after the turn of the loop under way.
  void Terminate() { FTerminated = true; }
  /// Whether Terminate was called (or the display went away).
  bool Terminated() const { return FTerminated; }
  /// Starts over after Terminate (tests, a program that runs twice).
  void ResetTerminated() { FTerminated = false; }

  /// The standard handling of an exception that left an event handler:
  /// OnException when assigned, otherwise an error message box.
  void HandleException(const std::exception& error);
  /// Takes the exceptions that leave event handlers instead of the error
  /// message box; the loop goes on after it.
  TExceptionEvent OnException;

  /// Where the loop's events come from; nil (headless) unless a backend
  /// installed one.
  TEventSource* EventSource() const { return FSource; }
  /// Installs source (not owned; nil for none) and returns the old one.
  TEventSource* SetEventSource(TEventSource* source);

 private:
  bool MainFormGone() const;
  void FireTimers();
  void WaitForEvents(bool wait);

  TCustomForm* FMainForm = nullptr;
  TEventSource* FSource = nullptr;
  bool FTerminated = false;
};

/// The program's one application object.
TApplication& Application();

}  // namespace tastora

TASTORA_API_END

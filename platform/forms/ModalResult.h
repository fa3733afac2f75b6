#pragma once
// Modal results: what a modal form, a button or a message box answers.

#include "tastora/platform/core/Export.h"

TASTORA_API_BEGIN

namespace tastora {

/// How a modal form ended: what ShowModal and the message boxes return,
/// and what a button's ModalResult gives its form.
using TModalResult = int;
constexpr TModalResult mrNone = 0;       ///< none yet: the modal loop goes on
constexpr TModalResult mrOk = 1;         ///< OK
constexpr TModalResult mrOK = mrOk;      ///< the same as mrOk
constexpr TModalResult mrCancel = 2;     ///< Cancel, Escape or the close box
constexpr TModalResult mrAbort = 3;      ///< Abort
constexpr TModalResult mrRetry = 4;      ///< Retry
constexpr TModalResult mrIgnore = 5;     ///< Ignore
constexpr TModalResult mrYes = 6;        ///< Yes
constexpr TModalResult mrNo = 7;         ///< No
constexpr TModalResult mrAll = 8;        ///< All
constexpr TModalResult mrNoToAll = 9;    ///< No to All
constexpr TModalResult mrYesToAll = 10;  ///< Yes to All

}  // namespace tastora

TASTORA_API_END

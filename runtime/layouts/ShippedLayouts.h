#pragma once
// The layouts that come with Tastora, found by name ("de-qwertz"): in the
// folders of the environment variable TASTORA_LAYOUT_PATH (separated by
// ':', searched in order), then in share/tastora/layouts beside the
// installed library's folder, then in the folder it was built to be
// installed in.
//
//   tastora::LoadShippedLayout(*keyboard, "de-qwertz");

#include <string>
#include <vector>

#include "tastora/platform/core/Export.h"
#include "tastora/runtime/keyboard/Tastora.h"

TASTORA_API_BEGIN

namespace tastora {

/// The folders searched, in order.
std::vector<std::string> LayoutSearchPath();
/// The first folder of LayoutSearchPath that exists, where a file dialog
/// for layouts starts; empty when none does.
std::string ShippedLayoutFolder();
/// Whether name can name a shipped layout: not empty, and without /, \ or
/// .., so that it names a file inside a layout folder and nothing else.
bool IsShippedLayoutName(const std::string& name);
/// The names of the shipped layouts that FindShippedLayout finds under the
/// active code page, sorted, each once.
std::vector<std::string> ShippedLayoutNames();
/// The layout file of name: name.kly in the first folder that holds it (a
/// name ending in .kly is taken as it stands). Under the UTF-8 code page each
/// folder's utf-8 sub-folder is looked in before the folder itself; under
/// any other code page it is not looked in. Raises EFOpenError naming the
/// layout and the folders searched when none holds it, and EFOpenError
/// without looking anywhere when name is no layout's name
/// (IsShippedLayoutName): a path, relative or absolute, is refused.
std::string FindShippedLayout(const std::string& name);
/// Loads the shipped layout of name into keyboard (LoadKeyLayout) and fits
/// the new keys to the keyboard's size. Raises as FindShippedLayout does.
void LoadShippedLayout(TTastora& keyboard, const std::string& name);

}  // namespace tastora

TASTORA_API_END

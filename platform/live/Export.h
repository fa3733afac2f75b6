#pragma once
// The live library's exported symbols; everything else stays hidden.

#define TASTORA_LIVE_EXPORT __attribute__((visibility("default")))

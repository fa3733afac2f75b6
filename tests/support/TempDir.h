/*
 * Ties a scratch directory's life to an object's scope and moves whole files in and out of strings
 * byte for byte.
 */
#pragma once
// A fresh directory under /tmp for one test, removed with everything in it.

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace tastora::test {

struct TTempDir {
  std::filesystem::path Path;
  TTempDir() {
    // A writable array, since mkdtemp puts the chosen name over the X's.
    char pattern[] = "/tmp/tastora-test-XXXXXX";
    Path = ::mkdtemp(pattern);
  }
  ~TTempDir() {
    // Taking an error code keeps remove_all from throwing filesystem errors out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(Path, ec);
  }
  std::string File(const std::string& name) const { return (Path / name).string(); }
  // Not recursive: a subdirectory counts as one.
  size_t EntryCount() const {
    return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(Path), {}));
  }
};

// A missing file reads as "", just like an empty one.
inline std::string ReadFileBytes(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

inline void WriteFileBytes(const std::string& name, const std::string& bytes) {
  // Replaces old content; the temporary stream closes with this statement, so a later read finds
  // the bytes.
  std::ofstream(name, std::ios::binary) << bytes;
}

}  // namespace tastora::test

// What every fuzz target shares: the fuzzer's bytes as a view or as text, and a check that
// stops the run with a message when a parser's promise does not hold.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "platform/shell/byte_view.h"

namespace fuzz {

inline std::string_view Text(const uint8_t* data, size_t size) {
  return std::string_view(reinterpret_cast<const char*>(data), size);
}

inline shell::ByteView Bytes(const uint8_t* data, size_t size) {
  return shell::ByteView(data, size);
}

#define FUZZ_EXPECT(cond)                                                     \
  do {                                                                        \
    if (!(cond)) {                                                            \
      std::fprintf(stderr, "%s:%d: broken promise: %s\n", __FILE__, __LINE__, #cond); \
      std::abort();                                                           \
    }                                                                         \
  } while (0)

}  // namespace fuzz

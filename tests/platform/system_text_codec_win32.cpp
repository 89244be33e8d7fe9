/*
 * Gives tests one shared Win32TextCodec, built on the first call and reused afterwards.
 */
#include "platform/system_text_codec.h"
#include "platform/win32/win32_text_codec.h"

namespace quintrel::test {

const TextCodec& systemTextCodec() {
  static const Win32TextCodec codec;
  return codec;
}

}  // namespace quintrel::test

/*
 * Gives tests one shared IconvTextCodec, built on the first call and reused afterwards.
 */
#include "platform/iconv/iconv_text_codec.h"
#include "platform/system_text_codec.h"

namespace quintrel::test {

const TextCodec& systemTextCodec() {
  static const IconvTextCodec codec;
  return codec;
}

}  // namespace quintrel::test

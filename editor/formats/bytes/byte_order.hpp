#pragma once

namespace zek {

// Aseprite files are little-endian, Photoshop documents big-endian.
enum class ByteOrder { Little, Big };

}  // namespace zek

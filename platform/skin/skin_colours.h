#pragma once
// The colours of the skin: one blue accent on white, greys for frames and disabled looks.

#include <QColor>

namespace platform::skin {

inline const QColor kAccent{0x2f, 0x6f, 0xd6};
inline const QColor kAccentHover{0x4a, 0x86, 0xe8};
inline const QColor kAccentPressed{0x22, 0x58, 0xb0};
inline const QColor kTitleBarTop{0x3b, 0x7d, 0xe0};
inline const QColor kTitleBarBottom{0x2a, 0x63, 0xc2};
inline const QColor kFrame{0x25, 0x57, 0xaa};
inline const QColor kBody{0xff, 0xff, 0xff};
inline const QColor kBoxBorder{0x8a, 0x94, 0xa6};
inline const QColor kText{0x1d, 0x23, 0x2e};
inline const QColor kCloseHover{0xe0, 0x43, 0x3a};

}  // namespace platform::skin

#include "player/JsonWriter.h"

namespace tarnel {

void JsonWriter::Escape(char c) {
    static constexpr char Hex[] = "0123456789abcdef";
    switch (c) {
        case '"':
            _out += "\\\"";
            return;
        case '\\':
            _out += "\\\\";
            return;
        case '\b':
            _out += "\\b";
            return;
        case '\f':
            _out += "\\f";
            return;
        case '\n':
            _out += "\\n";
            return;
        case '\r':
            _out += "\\r";
            return;
        case '\t':
            _out += "\\t";
            return;
    }
    // Where char is signed, bytes from 0x80 up would otherwise compare below 0x20.
    auto u = static_cast<unsigned char>(c);
    if (u >= 0x20) {
        _out += c;
        return;
    }
    _out += "\\u00";
    _out += Hex[u >> 4];
    _out += Hex[u & 15];
}

}  // namespace tarnel

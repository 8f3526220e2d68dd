#pragma once
// Word wrap of observation texts that keeps quoted passages whole.
#include <string>
#include <vector>

namespace impressao {

// The text cut into lines of about `largura` characters: a line ends just after the last blank or
// tab that stands after its first character and within its first `largura` characters (the blank
// stays at the line's end, further blanks start the next line); a line without one runs on to the
// first blank after it; a passage between a quotation mark (" or ') and its matching mark is never
// broken (an unmatched mark quotes nothing). Characters, not bytes, are counted.
std::vector<std::string> QuebraTextoAspas(const std::string& texto, int largura);

}  // namespace impressao

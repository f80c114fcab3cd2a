/*
 * Builds numbered text keys, so that product 3 becomes nqInputBox3, and tells the layered kinds
 * 201 to 204 from other kinds.
 */
#include "planner/productkeys.h"

namespace planner {

std::string ProductKey(int n)
{
    return NumberedKey("nqInputBox", n);
}

std::string NumberedKey(const char* prefix, int n, const char* suffix)
{
    return std::string(prefix) + std::to_string(n) + suffix;
}

bool IsLayeredKind(int16_t kind)
{
    return kind >= 201 && kind <= 204;
}

} // namespace planner

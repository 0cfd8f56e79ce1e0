// Readable names for table-driven tests: the case's description reduced to letters
// and digits ("fit portrait with switch" -> "FitPortraitWithSwitch").
#pragma once

#include <cctype>
#include <string>

template <class Info> std::string CaseName(const Info& info) {
    std::string name;
    bool upper = true;
    for (const char* p = info.param.What; *p; ++p) {
        if (std::isalnum(static_cast<unsigned char>(*p))) {
            name += upper ? char(std::toupper(static_cast<unsigned char>(*p))) : *p;
            upper = false;
        } else {
            upper = true;
        }
    }
    return name + "_" + std::to_string(info.index);
}

#include "cli/option_group.h"

std::vector<std::unique_ptr<TCliOptionGroup>> CreateConvertOptionGroups() {
    std::vector<std::unique_ptr<TCliOptionGroup>> groups;
    groups.push_back(CreateProfileOptionGroup()); // first: explicit options override the profile
    groups.push_back(CreateFormatOptionGroup());
    groups.push_back(CreateEditOptionGroup());
    groups.push_back(CreateWatermarkOptionGroup());
    groups.push_back(CreateCropOptionGroup());
    return groups;
}

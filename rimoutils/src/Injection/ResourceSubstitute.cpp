/*
 * Holds two process-wide maps keyed by type, each a function-local static built on first use, so
 * code running during static initialization finds them ready. Clear empties both together.
 */
#include <rimoutils/Injection/ResourceSubstitute.h>

namespace RimoUtils {

std::unordered_map<std::type_index, ResourceSubstitute::TypeEntry>& ResourceSubstitute::SubstituteType() {
    static std::unordered_map<std::type_index, TypeEntry> types;
    return types;
}

std::unordered_map<std::type_index, std::shared_ptr<void>>& ResourceSubstitute::SubstituteData() {
    static std::unordered_map<std::type_index, std::shared_ptr<void>> data;
    return data;
}

void ResourceSubstitute::Clear() {
    SubstituteType().clear();
    SubstituteData().clear();
}

}  // namespace RimoUtils

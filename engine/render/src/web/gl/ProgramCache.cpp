#include "gl/ProgramCache.h"

namespace engine::render::gl {

// WebGL offers no program binaries (and browsers keep their own shader caches): the cache is always off.
ProgramCache::ProgramCache(std::filesystem::path) {}

std::filesystem::path ProgramCache::DefaultFolder() {
    return {};
}

bool ProgramCache::Load(GLuint, const std::string&, const char*, const char*) const {
    return false;
}

void ProgramCache::PrepareForStore(GLuint) const {}

void ProgramCache::Store(GLuint, const std::string&, const char*, const char*) {}

void ProgramCache::WritePending() {}

std::string ProgramCache::Header(const std::string&, const char*, const char*) const {
    return {};
}

}  // namespace engine::render::gl

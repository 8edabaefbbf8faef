#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "GlApi.h"

namespace engine::render::gl {

// Linked shader programs kept on disk between runs (GL_ARB_get_program_binary), so that a start links its
// programs from them instead of compiling GLSL: on a software rasteriser the driver's compiler start alone
// costs more than the rest of building the renderer. A binary is used only for the sources and the driver
// (vendor, renderer, version) it was made with, and only if the driver takes it; anything else is compiled
// again and stored anew. Everything here fails quietly: a missing, stale or unreadable cache only means a
// compile. Needs a current GL context.
class ProgramCache {
  public:
    // Off: nothing is read or written (no folder given, or the driver offers no binary format).
    ProgramCache() = default;
    // Keeps the binaries in `folder` (made when the first one is written).
    explicit ProgramCache(std::filesystem::path folder);

    // $XDG_CACHE_HOME/doorzone/gl-programs when that is an absolute path, else $HOME/.cache/doorzone/
    // gl-programs; empty without either. A machine's cache, like the driver's own shader cache: nothing from
    // the player's data folder is handed to the driver.
    static std::filesystem::path DefaultFolder();

    bool Enabled() const { return !folder_.empty(); }
    // Links `program` (created, nothing attached) from the binary stored for `name` made from these sources
    // by this driver; false when there is none or the driver refuses it (the program is then unchanged
    // but for a failed link status, and can be built from source).
    bool Load(GLuint program, const std::string& name, const char* vertexSource,
              const char* fragmentSource) const;
    // Call before linking a program that will be stored, so the driver keeps what it needs to hand it out.
    void PrepareForStore(GLuint program) const;
    // Takes the binary of the freshly linked `program`; written by WritePending.
    void Store(GLuint program, const std::string& name, const char* vertexSource, const char* fragmentSource);
    // Writes the binaries taken since the last call (each to a temporary file renamed over the old one, so a
    // reader never sees half a file). Failures are logged as warnings.
    void WritePending();

  private:
    struct Pending {
        std::string name;
        std::vector<char> file;
    };

    std::string Header(const std::string& name, const char* vertexSource, const char* fragmentSource) const;

    std::filesystem::path folder_;
    std::string driver_;
    std::vector<Pending> pending_;
};

}  // namespace engine::render::gl

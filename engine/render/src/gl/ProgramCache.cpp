/*
 * Stores linked program binaries in one file per program name, behind a text header that ties each
 * to its sources and driver. Load accepts a file only if its header equals the one built from the
 * current inputs. Store merely copies the binary from GL into pending_, and WritePending does the
 * disk work later, so it must be called for anything to be kept. An empty folder_ switches loading
 * and storing off.
 */
#include "ProgramCache.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

#include <unistd.h>

#include <engine/core/Log.h>

namespace engine::render::gl {

namespace {

// 16 MiB; a larger file is turned down before it is read into memory.
constexpr std::uintmax_t kLargestBinary = 16u << 20;

// Takes the running hash as an argument so that several texts can be chained into one value. The
// unsigned cast stops bytes above 127 from being sign-extended over the upper bits.
std::uint64_t Fnv1a(std::uint64_t hash, const char* text) {
    for (const char* c = text; *c != '\0'; ++c) {
        hash = (hash ^ static_cast<unsigned char>(*c)) * 1099511628211ull;
    }
    return hash;
}

std::string GlString(GLenum which) {
    const auto* text = reinterpret_cast<const char*>(glGetString(which));
    return text != nullptr ? text : "";
}

// The name alone picks the file, so two programs of the same name would keep replacing each
// other's binary.
std::filesystem::path BinaryPath(const std::filesystem::path& folder, const std::string& name) {
    return folder / (name + ".bin");
}

}  // namespace

ProgramCache::ProgramCache(std::filesystem::path folder) : folder_(std::move(folder)) {
    GLint formats = 0;
    glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
    if (formats <= 0) {
        // Clearing the folder makes Enabled false, so the other methods need no check of their own
        // for driver support.
        folder_.clear();
        return;
    }
    driver_ = GlString(GL_VENDOR) + " | " + GlString(GL_RENDERER) + " | " + GlString(GL_VERSION);
}

std::filesystem::path ProgramCache::DefaultFolder() {
    std::filesystem::path base;
    if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache != nullptr && cache[0] == '/') {
        base = cache;
    } else if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') {
        base = std::filesystem::path(home) / ".cache";
    } else {
        // An empty path given to the constructor leaves the cache off.
        return {};
    }
    return base / "doorzone" / "gl-programs";
}

// Four lines: format, driver, program name and source hash. A difference in any of them makes Load
// miss, so changing the first line retires all the files stored earlier.
std::string ProgramCache::Header(const std::string& name, const char* vertexSource,
                                 const char* fragmentSource) const {
    const std::uint64_t sources = Fnv1a(Fnv1a(14695981039346656037ull, vertexSource), fragmentSource);
    return "doorzone program binary 1\n" + driver_ + "\n" + name + "\n" + std::to_string(sources) + "\n";
}

bool ProgramCache::Load(GLuint program, const std::string& name, const char* vertexSource,
                        const char* fragmentSource) const {
    if (!Enabled()) {
        return false;
    }
    const std::filesystem::path path = BinaryPath(folder_, name);
    std::error_code error;
    // The overload with an error code reports a missing file, the normal case on a first run,
    // without throwing.
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error || size > kLargestBinary) {
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string header = Header(name, vertexSource, fragmentSource);
    GLenum format = 0;
    // At least one byte must follow the header and the format: with a header of 100 bytes and a
    // 4-byte format, the file needs 105. The size test comes first so that memcmp stays within the
    // file, and it also catches a file that could not be opened.
    if (file.size() <= header.size() + sizeof(format) ||
        std::memcmp(file.data(), header.data(), header.size()) != 0) {
        return false;
    }
    // Copied rather than read through a pointer, since the header's length can leave the format
    // unaligned.
    std::memcpy(&format, file.data() + header.size(), sizeof(format));
    const std::size_t offset = header.size() + sizeof(format);
    glProgramBinary(program, format, file.data() + offset, static_cast<GLsizei>(file.size() - offset));
    GLint linked = GL_FALSE;
    // The driver may refuse a binary even when the header matches; the link status tells.
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    return linked == GL_TRUE;
}

void ProgramCache::PrepareForStore(GLuint program) const {
    if (Enabled()) {
        glProgramParameteri(program, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
    }
}

void ProgramCache::Store(GLuint program, const std::string& name, const char* vertexSource,
                         const char* fragmentSource) {
    if (!Enabled()) {
        return;
    }
    GLint length = 0;
    glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
    if (length <= 0) {
        return;
    }
    const std::string header = Header(name, vertexSource, fragmentSource);
    std::vector<char> file(header.begin(), header.end());
    // The layout is header, format, binary, the same that Load takes apart. The format is filled
    // in last, because GL reports it only together with the binary.
    const std::size_t offset = file.size() + sizeof(GLenum);
    file.resize(offset + static_cast<std::size_t>(length));
    GLenum format = 0;
    GLsizei written = 0;
    glGetProgramBinary(program, length, &written, &format, file.data() + offset);
    if (written <= 0) {
        return;
    }
    // Cuts the file to what the driver really wrote, which may be less than the length it
    // announced.
    file.resize(offset + static_cast<std::size_t>(written));
    std::memcpy(file.data() + header.size(), &format, sizeof(format));
    pending_.push_back({name, std::move(file)});
}

// The list is emptied whatever happens, so a binary that could not be written is not retried by a
// later call. One failing file does not stop the others.
void ProgramCache::WritePending() {
    if (pending_.empty()) {
        return;
    }
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    if (error) {
        core::Log().warn("[ProgramCache] Cannot make '{}': {}", folder_.string(), error.message());
        pending_.clear();
        return;
    }
    for (const Pending& p : pending_) {
        const std::filesystem::path path = BinaryPath(folder_, p.name);
        // Unique per process, so two games starting at once never write the same temporary file.
        const std::filesystem::path temporary =
            folder_ / (p.name + ".bin." + std::to_string(static_cast<long>(::getpid())));
        {
            // The inner scope closes the stream, and so flushes it, before the rename.
            std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
            out.write(p.file.data(), static_cast<std::streamsize>(p.file.size()));
            if (!out) {
                core::Log().warn("[ProgramCache] Cannot write '{}'", temporary.string());
                std::filesystem::remove(temporary, error);
                continue;
            }
        }
        // Both names are in the same folder, so the rename stays within one file system and
        // replaces an older binary in one step.
        std::filesystem::rename(temporary, path, error);
        if (error) {
            core::Log().warn("[ProgramCache] Cannot store '{}': {}", path.string(), error.message());
            std::filesystem::remove(temporary, error);
        }
    }
    pending_.clear();
}

}  // namespace engine::render::gl

/*
 * Draws a frame in a fixed order: the cameras by rising depth, then the interface, then the
 * present. The inner Impl holds the GL objects and needs the window's context current from its
 * construction to its destruction, while the fonts exist before any window does. GPU copies are
 * made on first draw, found again by id and refreshed when the source's version changes. Each
 * camera gathers visible meshes into batches over one shared instance buffer, and interface
 * commands become quads batched by texture and clip. A frame is drawn straight into the window
 * until one needs depth; from then on it goes through a multisampled buffer that is resolved onto
 * the window.
 */
#include <engine/render/GlRenderer.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <ctime>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>

#include <engine/core/Log.h>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>
#include "GlApi.h"

#include <engine/render/Mesh.h>
#include <engine/render/RenderError.h>
#include <engine/render/Texture.h>
#include <engine/render/Window.h>

#include "GlContext.h"
#include "GpuReleaseQueue.h"
#include "gl/FontLibrary.h"
#include "gl/GlProgram.h"
#include "gl/GlyphAtlasTexture.h"
#include "gl/MultisampleFrame.h"
#include "gl/ProgramCache.h"
#include "gl/Shaders.h"

namespace engine::render {

namespace {

// GL objects of one Mesh. `version` is the Mesh::Version() last uploaded; Upload compares the two
// to decide whether the buffers are stale.
struct GpuMesh {
    GLuint vao = 0;
    GLuint vbo = 0;
    GLuint ebo = 0;
    GLsizei count = 0;
    std::uint32_t version = 0;
};

// What the mesh program reads per instance (attributes 4-11).
struct MeshInstance {
    // A matrix takes one attribute slot per column: the model fills 4-7, the normal matrix 8-10
    // and the tint 11. Reordering or resizing these fields means changing DrawBatches and the mesh
    // shader with them.
    glm::mat4 model;
    glm::mat3 normalMatrix;
    Color tint;
};

// Slots 0-3 belong to the vertex itself (position, normal, uv, color), so instance data starts
// right after them.
constexpr GLuint kInstanceAttribute = 4;

// Start-up frames (program builds, the first uploads) are left out of the draw-call figures.
constexpr std::int64_t kUncountedFrames = 60;

struct GpuTexture {
    GLuint texture = 0;
    std::uint32_t version = 0;
};

// A corner of a shadow or particle quad in world space; `uv` runs 0..1 across the quad.
struct SpriteVertex {
    glm::vec3 position;
    glm::vec2 uv;
    Color color;
};

// A corner of an interface quad in frame-buffer pixels. `local` is the corner's offset from the
// quad's centre and `shape` holds the half size and corner radius, so the fragment shader can work
// out the rounded edge.
struct UiVertex {
    glm::vec2 position;
    glm::vec2 uv;
    Color color;
    glm::vec2 local;
    glm::vec3 shape;
};

// Frustum planes (normal.xyz, distance) of a view-projection matrix, for sphere culling.
std::array<glm::vec4, 6> FrustumPlanes(const glm::mat4& m) {
    // GLM stores columns, so the transpose makes t[i] the matrix's row i. A point is inside when
    // -w <= x <= w (likewise y and z), which makes row 3 plus or minus another row a plane facing
    // inwards.
    const glm::mat4 t = glm::transpose(m);
    std::array<glm::vec4, 6> planes{t[3] + t[0], t[3] - t[0], t[3] + t[1],
                                    t[3] - t[1], t[3] + t[2], t[3] - t[2]};
    for (glm::vec4& p : planes) {
        // With a unit normal the plane equation gives a distance in world units, which
        // SphereVisible can compare with a radius.
        p /= glm::length(glm::vec3(p));
    }
    return planes;
}

bool SphereVisible(const std::array<glm::vec4, 6>& planes, const glm::vec3& center, float radius) {
    for (const glm::vec4& p : planes) {
        // Out only when the whole sphere lies behind one plane. A sphere near a frustum corner can
        // pass without being in view, which costs a draw but drops nothing visible.
        if (glm::dot(glm::vec3(p), center) + p.w < -radius) {
            return false;
        }
    }
    return true;
}

long CpuMilliseconds(clockid_t clock) {
    timespec t{};
    // Seconds and nanoseconds are joined into whole milliseconds, rounded down: 2 s and 345678901
    // ns give 2345.
    clock_gettime(clock, &t);
    return static_cast<long>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

// Records the layout in the bound vertex array, reading from the buffer then bound to
// GL_ARRAY_BUFFER; both must be bound before the call.
void SetVertexAttribute(GLuint index, GLint size, GLsizei stride, std::size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
}

}  // namespace

struct GlRenderer::Impl {
    Window& window;
    // Declared ahead of the programs because they are given its address: members are constructed
    // in this order and destroyed in reverse, so the cache outlives them.
    gl::ProgramCache programs{gl::ProgramCache::DefaultFolder()};
    gl::GlProgram skyProgram{"sky", gl::shaders::kSkyVertex, gl::shaders::kSkyFragment, &programs};
    gl::GlProgram spriteProgram{"sprite", gl::shaders::kSpriteVertex, gl::shaders::kSpriteFragment,
                                &programs};
    gl::GlProgram uiProgram{"ui", gl::shaders::kUiVertex, gl::shaders::kUiFragment, &programs};
    gl::GlProgram resolveProgram{"resolve", gl::shaders::kResolveVertex, gl::shaders::kResolveFragment,
                                 &programs};
    gl::FontLibrary& fonts;

    // Keyed by Mesh::Id(). Entries stay until DrainReleased finds the id in the release queue or
    // the Impl goes.
    std::unordered_map<std::uint64_t, GpuMesh> meshes;
    std::unordered_map<std::uint64_t, GpuTexture> textures;
    // One opaque white texel that stands in for a missing texture, so the tint comes through
    // unchanged and the shader needs no untextured case.
    GLuint whiteTexture = 0;
    GLuint atlasTexture = 0;
    // A core profile refuses to draw without a vertex array bound, even when the shader reads no
    // attributes; the sky and the resolve pass use this one.
    GLuint emptyVao = 0;
    GLuint spriteVao = 0;
    GLuint spriteVbo = 0;
    GLuint uiVao = 0;
    GLuint uiVbo = 0;
    GLuint instanceVbo = 0;

    int samples = 1;
    // Size in pixels of the current frame. It is set for direct frames too, as viewports, scissors
    // and read-back all rely on it.
    glm::ivec2 frameSize{0};
    // Zero while frames go straight into the window. Zero is also GL's name for the window's frame
    // buffer, so RenderFrame can bind this value in both cases.
    GLuint drawFbo = 0;
    GLuint drawColor = 0;
    GLuint drawDepth = 0;
    GLuint resolveFbo = 0;
    GLuint resolveColor = 0;
    bool hasFrame = false;
    // Whether resolveColor holds the last (multisampled) frame: it is resolved there only when someone
    // reads the pixels.
    bool resolved = false;
    // The last direct frame's pixels as read (bottom row first), if it was read back before it was shown.
    std::optional<Image> kept;
    bool presented = false;
    int drawCalls = 0;
    // Draw calls of the frames after the first kUncountedFrames, logged when the renderer goes.
    std::int64_t framesDrawn = 0;
    std::int64_t drawCallSum = 0;
    int drawCallMax = 0;

    // Working lists kept between frames so that their memory is reused. Shadows and particles
    // share `spriteVertices`, so each of them clears it before filling it.
    std::vector<SpriteVertex> spriteVertices;
    std::vector<UiVertex> uiVertices;
    // Points into the scene being drawn, so an entry is good only while that FrameScene is alive
    // and unchanged; DrawMeshes empties both lists before it returns.
    struct Visible {
        float depth;
        const MeshDraw* draw;
        const Material* material;
    };
    std::vector<Visible> opaque;
    std::vector<Visible> transparent;
    // A run of instances of one mesh in one texture and shading; opaque runs gather every copy in view,
    // transparent ones hold one copy each, as those are drawn far to near.
    struct Batch {
        // The clip-space w of the batch's nearest copy. `first` is the batch's starting index in
        // `instances`, and `count` the number of copies that follow from there.
        float depth;
        const Mesh* mesh;
        const Material* material;
        GLint first;
        GLsizei count;
    };
    std::vector<Batch> opaqueBatches;
    std::vector<Batch> transparentBatches;
    // The instances of one camera: all opaque copies first, then the transparent ones. DrawMeshes
    // uploads them in one go and DrawTransparent draws from the same buffer later.
    std::vector<MeshInstance> instances;
    std::vector<TextLayout> layouts;

    // Uniform locations. GL reports -1 for a uniform the linked program does not use and ignores
    // writes to -1, so setting all of them is fine for every light count.
    struct MeshUniforms {
        GLint viewProjection, texture, unlit, lightDirection, lightColor, ambientSky, ambientGround,
            cameraPosition, fogColor, fog;
    };
    // The mesh program for each number of lights ("mesh0" to "mesh4"); its sources live beside it.
    struct MeshProgram {
        std::string name;
        std::string fragment;
        std::unique_ptr<gl::GlProgram> program;
        MeshUniforms uniforms{};
        // Set once the locations have been looked up, which happens at the first UseMeshProgram
        // for this light count.
        bool known = false;
    };
    // Indexed by light count, from 0 to kMaxLights inclusive, hence one more entry than there are
    // lights.
    std::array<MeshProgram, gl::shaders::kMaxLights + 1> meshPrograms;
    // The uniforms of the mesh program in use.
    MeshUniforms mu{};
    // Light count of the last UseMeshProgram, which lets DrawTransparent return to the program its
    // camera's opaque meshes used.
    int meshLights = 0;

    Impl(Window& w, gl::FontLibrary& f) : window(w), fonts(f) {
        for (int lights = 0; lights <= gl::shaders::kMaxLights; ++lights) {
            MeshProgram& m = meshPrograms[static_cast<std::size_t>(lights)];
            m.name = "mesh" + std::to_string(lights);
            m.fragment = gl::shaders::kMeshFragment;
            // The define goes in after the first line, because a #version directive has to come
            // before other code. For two lights the second line becomes "#define LIGHT_COUNT 2".
            m.fragment.insert(m.fragment.find('\n') + 1,
                              "#define LIGHT_COUNT " + std::to_string(lights) + "\n");
            m.program = std::make_unique<gl::GlProgram>(m.name.c_str(), gl::shaders::kMeshVertex,
                                                        m.fragment.c_str(), &programs);
        }
        // What the splash draws with; the rest is built after the first frame is shown.
        uiProgram.Build();

        const std::uint8_t white[4] = {255, 255, 255, 255};
        glGenTextures(1, &whiteTexture);
        glBindTexture(GL_TEXTURE_2D, whiteTexture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
        // The default minifying filter expects mipmaps; with a single level the texture would
        // count as incomplete and not sample as white.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

        glGenVertexArrays(1, &emptyVao);

        glGenVertexArrays(1, &spriteVao);
        glGenBuffers(1, &spriteVbo);
        glBindVertexArray(spriteVao);
        glBindBuffer(GL_ARRAY_BUFFER, spriteVbo);
        SetVertexAttribute(0, 3, sizeof(SpriteVertex), offsetof(SpriteVertex, position));
        SetVertexAttribute(1, 2, sizeof(SpriteVertex), offsetof(SpriteVertex, uv));
        SetVertexAttribute(2, 4, sizeof(SpriteVertex), offsetof(SpriteVertex, color));

        // No attributes are set up for this buffer here: they live in each mesh's vertex array and
        // are pointed at it by DrawBatches.
        glGenBuffers(1, &instanceVbo);

        glGenVertexArrays(1, &uiVao);
        glGenBuffers(1, &uiVbo);
        glBindVertexArray(uiVao);
        glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
        SetVertexAttribute(0, 2, sizeof(UiVertex), offsetof(UiVertex, position));
        SetVertexAttribute(1, 2, sizeof(UiVertex), offsetof(UiVertex, uv));
        SetVertexAttribute(2, 4, sizeof(UiVertex), offsetof(UiVertex, color));
        SetVertexAttribute(3, 2, sizeof(UiVertex), offsetof(UiVertex, local));
        SetVertexAttribute(4, 3, sizeof(UiVertex), offsetof(UiVertex, shape));
        glBindVertexArray(0);

        GLint maxSamples = 1;
        glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
        // A request of 0 becomes 1, and 8 on a driver that offers 4 becomes 4. The inner max keeps
        // the upper bound from falling below the lower one, which std::clamp does not allow.
        samples = std::clamp(window.Options().msaaSamples, 1, std::max(1, maxSamples));
        std::string why;
        // The desktop variant hands the request back as it came, so this branch is taken only with
        // a platform variant that returns fewer samples.
        if (const int worth = detail::SamplesWorthDrawing(samples, why); worth < samples) {
            core::Log().info("[Renderer] Multisampling off: {}", why);
            samples = worth;
        }
    }

    // GL skips the name 0 when deleting, so objects that were not created yet, such as the atlas
    // before the first interface pass, need no check.
    ~Impl() {
        for (auto& [id, m] : meshes) {
            FreeMesh(m);
        }
        for (auto& [id, t] : textures) {
            glDeleteTextures(1, &t.texture);
        }
        FreeFrame();
        glDeleteTextures(1, &whiteTexture);
        glDeleteTextures(1, &atlasTexture);
        glDeleteVertexArrays(1, &emptyVao);
        glDeleteVertexArrays(1, &spriteVao);
        glDeleteBuffers(1, &spriteVbo);
        glDeleteVertexArrays(1, &uiVao);
        glDeleteBuffers(1, &uiVbo);
        glDeleteBuffers(1, &instanceVbo);
    }

    // Called once by RenderFrame, right after the first present, so that this work does not delay
    // the first picture. It leaves a mesh program in use; each drawing step selects its own
    // program anyway.
    void BuildPrograms() {
        for (gl::GlProgram* program : {&skyProgram, &spriteProgram}) {
            program->Build();
        }
        gl::PrepareResolve(resolveProgram);
        // A scene has its sun; other counts are built when first drawn.
        UseMeshProgram(1);
        programs.WritePending();
    }

    // Makes the program for `lights` current and points `mu` at its uniforms. `lights` indexes the
    // array unchecked, so it must lie in 0..kMaxLights; DrawMeshes ensures that by capping its
    // count.
    void UseMeshProgram(int lights) {
        MeshProgram& m = meshPrograms[static_cast<std::size_t>(lights)];
        m.program->Use();
        meshLights = lights;
        // Locations hold for as long as the program stays linked, so each program is asked once
        // rather than on every draw.
        if (!m.known) {
            m.known = true;
            const GLuint p = m.program->Handle();
            m.uniforms = {
                glGetUniformLocation(p, "uViewProjection"), glGetUniformLocation(p, "uTexture"),
                glGetUniformLocation(p, "uUnlit"),          glGetUniformLocation(p, "uLightDirection"),
                glGetUniformLocation(p, "uLightColor"),     glGetUniformLocation(p, "uAmbientSky"),
                glGetUniformLocation(p, "uAmbientGround"),  glGetUniformLocation(p, "uCameraPosition"),
                glGetUniformLocation(p, "uFogColor"),       glGetUniformLocation(p, "uFog")};
        }
        mu = m.uniforms;
    }

    static void FreeMesh(GpuMesh& m) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ebo);
    }

    // Frees the GPU copies of queued ids; an id that was not uploaded here has no entry and is
    // passed over. RenderFrame runs it before drawing, so no batch is holding one of these
    // objects.
    void DrainReleased() {
        auto& queue = detail::GpuReleaseQueue::Instance();
        for (std::uint64_t id : queue.meshes) {
            if (auto it = meshes.find(id); it != meshes.end()) {
                FreeMesh(it->second);
                meshes.erase(it);
            }
        }
        for (std::uint64_t id : queue.textures) {
            if (auto it = textures.find(id); it != textures.end()) {
                glDeleteTextures(1, &it->second.texture);
                textures.erase(it);
            }
        }
        // Emptied after handling, so the next frame starts with newly queued ids and not with
        // these again.
        queue.meshes.clear();
        queue.textures.clear();
    }

    // Returns the mesh's GPU copy, filling it on first sight or after a version change. The
    // reference stays good while other meshes are added, as an unordered_map does not move its
    // elements. Uploading changes the bound vertex array and array buffer, so callers bind what
    // they need afterwards.
    const GpuMesh& Upload(const Mesh& mesh) {
        auto [it, inserted] = meshes.try_emplace(mesh.Id());
        GpuMesh& gpu = it->second;
        // A found entry with the same version is current: a mesh drawn many times costs one upload
        // until its version moves, say from 3 to 4.
        if (!inserted && gpu.version == mesh.Version()) {
            return gpu;
        }
        if (inserted) {
            glGenVertexArrays(1, &gpu.vao);
            glGenBuffers(1, &gpu.vbo);
            glGenBuffers(1, &gpu.ebo);
            glBindVertexArray(gpu.vao);
            glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
            // The index buffer binding is stored in the vertex array, so it must be made while
            // this mesh's array is bound.
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ebo);
            SetVertexAttribute(0, 3, sizeof(Vertex), offsetof(Vertex, position));
            SetVertexAttribute(1, 3, sizeof(Vertex), offsetof(Vertex, normal));
            SetVertexAttribute(2, 2, sizeof(Vertex), offsetof(Vertex, uv));
            SetVertexAttribute(3, 4, sizeof(Vertex), offsetof(Vertex, color));
            // Pointed at the frame's instances by each draw.
            for (GLuint i = 0; i < 8; ++i) {
                // A divisor of 1 moves these eight attributes on once per instance instead of once
                // per vertex, so every vertex of a copy sees the same matrices and tint.
                glEnableVertexAttribArray(kInstanceAttribute + i);
                glVertexAttribDivisor(kInstanceAttribute + i, 1);
            }
            mesh.MarkUploaded();
        } else {
            // Binding the vertex array brings its index buffer back with it. GL_ARRAY_BUFFER is
            // not part of that state and is bound by hand.
            glBindVertexArray(gpu.vao);
            glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
        }
        const MeshData& data = mesh.Data();
        // Each upload specifies the whole buffer afresh, so an edited mesh may have more or fewer
        // vertices than before.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(Vertex)),
                     data.vertices.data(), GL_STATIC_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                     data.indices.data(), GL_STATIC_DRAW);
        // Counts indices, not triangles: a box of 12 triangles gives 36.
        gpu.count = static_cast<GLsizei>(data.indices.size());
        gpu.version = mesh.Version();
        return gpu;
    }

    // Returns the GL name to sample for a texture, uploading it when it is new or its version
    // changed. Null or empty textures give the white texel. An upload leaves the texture bound, so
    // callers bind the returned name themselves.
    GLuint Upload(const Texture* texture) {
        if (texture == nullptr || texture->Pixels().Empty()) {
            return whiteTexture;
        }
        auto [it, inserted] = textures.try_emplace(texture->Id());
        GpuTexture& gpu = it->second;
        if (!inserted && gpu.version == texture->Version()) {
            return gpu.texture;
        }
        if (inserted) {
            glGenTextures(1, &gpu.texture);
            texture->MarkUploaded();
        }
        glBindTexture(GL_TEXTURE_2D, gpu.texture);
        const Image& image = texture->Pixels();
        // Rows are read as tightly packed, with no padding between them.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     image.rgba.data());
        // Mipmaps are made for linear filtering alone; nearest filtering reads level 0 and would
        // have no use for them.
        const bool linear = texture->Filter() == TextureFilter::Linear;
        if (linear) {
            UploadMipmaps(image);
        }
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
        const GLint wrap = texture->Wrap() == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        gpu.version = texture->Version();
        return gpu.texture;
    }

    // The glyph atlas: one coverage byte per texel, sampled as white with that alpha. Only the rows that
    // gained glyphs are uploaded; the rest of the texture is never sampled.
    GLuint UploadAtlas() {
        // The atlas is square and this is its side in texels, used for both the allocation and the
        // row uploads.
        const int size = fonts.AtlasSize();
        const gl::FontLibrary::RowRange rows = fonts.TakeChangedRows();
        // The texture is created at the first interface pass, not in the constructor. Its storage
        // is defined once here, and later passes just send changed rows.
        if (atlasTexture == 0) {
            glGenTextures(1, &atlasTexture);
            glBindTexture(GL_TEXTURE_2D, atlasTexture);
            // Glyphs are drawn at their rasterised size, so nearest sampling is exact and needs no mipmaps.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            gl::DefineGlyphAtlas(size);
        } else if (rows.begin < rows.end) {
            glBindTexture(GL_TEXTURE_2D, atlasTexture);
        }
        // An empty range means no glyph was added since the last pass, so a frame of known text
        // uploads nothing.
        if (rows.begin < rows.end) {
            gl::UploadGlyphRows(size, rows.begin, rows.end, fonts.AtlasCoverage().data());
        }
        return atlasTexture;
    }

    // Mipmaps made on the CPU: glGenerateMipmap runs a blit shader, whose JIT compile on a software
    // rasteriser costs more than a whole frame.
    static void UploadMipmaps(const Image& image) {
        // GL expects each level to be half the one above, rounded down and at least 1: a base of
        // 8x2 needs 4x1, 2x1 and 1x1, which leaves `index` at 3.
        GLint index = 0;
        Image level;
        for (const Image* above = &image; above->width > 1 || above->height > 1; above = &level) {
            // After the first round `above` points at `level` itself. The halved image is complete
            // before it is assigned, so reading and replacing the same variable works.
            level = above->HalfSize();
            ++index;
            glTexImage2D(GL_TEXTURE_2D, index, GL_RGBA8, level.width, level.height, 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, level.rgba.data());
        }
        // Tells GL where the chain ends. When a texture is refilled with a smaller image, this
        // also keeps leftover levels of the larger one from being sampled.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, index);
    }

    // Also drops the last frame's pixels and flags, so ReadPixels answers with nothing until
    // another frame is drawn. `frameSize` is left for EnsureFrame to set.
    void FreeFrame() {
        glDeleteFramebuffers(1, &drawFbo);
        gl::DeleteMultisampleAttachment(drawColor);
        gl::DeleteMultisampleAttachment(drawDepth);
        glDeleteFramebuffers(1, &resolveFbo);
        glDeleteTextures(1, &resolveColor);
        drawFbo = drawColor = drawDepth = resolveFbo = resolveColor = 0;
        hasFrame = false;
        resolved = false;
        kept.reset();
    }

    // (Re)creates the frame buffers when the drawable size changed, or when a frame first needs depth.
    // Frames of interface alone until then (the splash) are drawn single-sampled straight into the window:
    // they look the same (the interface shades its own edges), and spare a software rasteriser the
    // multisampled buffers (5 to 30 ms to allocate), a pass copying the frame onto the window and the JIT
    // of that pass's pipeline (5 to 10 ms on every start).
    void EnsureFrame(glm::ivec2 size, bool depth) {
        // A window can report a zero size, for which no frame buffer can be made; one pixel is the
        // least used.
        size = glm::max(size, glm::ivec2(1));
        // Once a multisampled buffer exists it stays in use, so later frames of interface alone do
        // not switch back to drawing into the window.
        const bool multisampled = depth || drawFbo != 0;
        // Nothing to do at the same size if the frame goes direct, or if the buffer exists and has
        // depth where depth is needed. A splash passes as direct, the first frame with meshes
        // rebuilds with depth, and a later menu without meshes keeps that buffer.
        if (size == frameSize && (!multisampled || (drawFbo != 0 && (drawDepth != 0 || !depth)))) {
            return;
        }
        // Depth is kept once it was needed; a resize during a menu then does not cost another
        // rebuild when meshes return.
        depth = depth || drawDepth != 0;
        FreeFrame();
        frameSize = size;
        if (!multisampled) {
            return;
        }
        // Runs at most twice: a failure with, say, 4 samples retries with 1, and a failure with 1
        // throws.
        while (true) {
            glGenFramebuffers(1, &drawFbo);
            glBindFramebuffer(GL_FRAMEBUFFER, drawFbo);
            drawColor = gl::NewMultisampleAttachment(GL_COLOR_ATTACHMENT0, GL_RGBA8, samples, size);
            if (depth) {
                drawDepth =
                    gl::NewMultisampleAttachment(GL_DEPTH_ATTACHMENT, GL_DEPTH_COMPONENT24, samples, size);
            }
            if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
                break;
            }
            glDeleteFramebuffers(1, &drawFbo);
            gl::DeleteMultisampleAttachment(drawColor);
            gl::DeleteMultisampleAttachment(drawDepth);
            drawFbo = 0;
            if (samples <= 1) {
                throw RenderError("[GlRenderer] Cannot create the frame buffer");
            }
            core::Log().warn("[GlRenderer] {}x multisampling unavailable; drawing without it", samples);
            // The lower count sticks for later rebuilds, and MsaaSamples() reports it.
            samples = 1;
        }
    }

    // The single-sampled copy of a multisampled frame that pixels are read from, made when they first are:
    // a frame that is only shown is resolved straight onto the window.
    void EnsureReadBack() {
        // FreeFrame zeroes this on every rebuild, so an existing image has the current frame's
        // size.
        if (resolveFbo != 0) {
            return;
        }
        glGenTextures(1, &resolveColor);
        glBindTexture(GL_TEXTURE_2D, resolveColor);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, frameSize.x, frameSize.y, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glGenFramebuffers(1, &resolveFbo);
        glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, resolveColor, 0);
    }

    // Resolves the samples of the drawn frame into the bound draw frame buffer (the window, or the
    // read-back image).
    void Resolve() { gl::ResolveFrame(drawFbo, drawColor, samples, frameSize, resolveProgram, emptyVao); }

    // The pixels of the bound read frame buffer, bottom row first.
    Image ReadFrame() const {
        // Reads the whole frame at four bytes a pixel, so 540x960 takes 2,073,600 bytes. This
        // waits for the GPU to finish the frame, which is why it is done on request.
        Image image;
        image.width = frameSize.x;
        image.height = frameSize.y;
        image.rgba.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
        return image;
    }

    // Draws one camera into its part of the frame. Opaque meshes come first, then the sky behind
    // them, then the blended things: shadow blobs, transparent meshes and particles, each of which
    // needs the finished colours beneath it.
    void DrawCamera(const CameraView& camera, const FrameScene& scene, const RenderSettings& settings) {
        const glm::ivec2 size = frameSize;
        // The viewport is in fractions from the top-left, while GL counts rows from the bottom. In
        // a frame 1000 high, y 0 with height 0.25 gives vh 250 and vy 1000 - 0 - 250 = 750.
        const int vx = static_cast<int>(std::lround(camera.viewport.x * static_cast<float>(size.x)));
        const int vw = static_cast<int>(std::lround(camera.viewport.width * static_cast<float>(size.x)));
        const int vh = static_cast<int>(std::lround(camera.viewport.height * static_cast<float>(size.y)));
        const int vy =
            size.y - static_cast<int>(std::lround(camera.viewport.y * static_cast<float>(size.y))) - vh;
        // A viewport that rounds to no pixels is skipped, which also keeps the aspect ratio below
        // from dividing by zero.
        if (vw <= 0 || vh <= 0) {
            return;
        }
        glViewport(vx, vy, vw, vh);
        // glClear ignores the viewport but obeys the scissor; without it this camera's clear would
        // wipe the pictures of the cameras before it.
        glEnable(GL_SCISSOR_TEST);
        glScissor(vx, vy, vw, vh);
        // A depth clear has no effect while depth writes are off.
        glDepthMask(GL_TRUE);
        switch (camera.clearFlags) {
            case ClearFlags::SolidColor:
                glClearColor(camera.background.r, camera.background.g, camera.background.b, 1.0f);
                glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
                break;
            case ClearFlags::Skybox:
            // Colour is left alone: the sky is painted later wherever no opaque mesh stands, and a
            // depth-only camera draws over what earlier cameras left.
            case ClearFlags::DepthOnly:
                glClear(GL_DEPTH_BUFFER_BIT);
                break;
            case ClearFlags::Nothing:
                break;
        }

        const glm::mat4 viewProjection =
            camera.Projection(static_cast<float>(vw) / static_cast<float>(vh)) * camera.View();
        const glm::vec3 eye = camera.Position();
        glEnable(GL_DEPTH_TEST);
        // "Less or equal" instead of "less", so the sky at the far plane passes against the
        // cleared depth of 1.
        glDepthFunc(GL_LEQUAL);
        // The view mirrors z into OpenGL's right-handed eye space, so outward faces arrive clockwise.
        glEnable(GL_CULL_FACE);
        glFrontFace(GL_CW);
        glCullFace(GL_BACK);
        glDisable(GL_BLEND);
        // Draws just the opaque batches and leaves the transparent ones, already uploaded, for
        // DrawTransparent.
        DrawMeshes(scene, viewProjection, eye, settings);
        // After the opaque meshes, so the sky is shaded only where none covers it (its depth is the far
        // plane's, which only the clear value matches).
        if (camera.clearFlags == ClearFlags::Skybox) {
            DrawSky(viewProjection, eye, settings);
        }
        glDisable(GL_SCISSOR_TEST);
        DrawShadows(scene, viewProjection, settings);
        DrawTransparent();
        DrawParticles(scene, camera, viewProjection);
        // Hands back plain state, with depth writes on, so the next camera and the interface do
        // not inherit this camera's settings.
        glDisable(GL_CULL_FACE);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }

    void DrawSky(const glm::mat4& viewProjection, const glm::vec3& eye, const RenderSettings& s) {
        skyProgram.Use();
        // Takes clip-space positions back to the world, from which the shader can find the
        // direction each pixel looks in.
        glUniformMatrix4fv(skyProgram.Uniform("uInverseViewProjection"), 1, GL_FALSE,
                           glm::value_ptr(glm::inverse(viewProjection)));
        glUniform3fv(skyProgram.Uniform("uCameraPosition"), 1, glm::value_ptr(eye));
        glUniform3fv(skyProgram.Uniform("uTop"), 1, glm::value_ptr(glm::vec3(s.skyTop)));
        glUniform3fv(skyProgram.Uniform("uHorizon"), 1, glm::value_ptr(glm::vec3(s.skyHorizon)));
        glUniform3fv(skyProgram.Uniform("uGround"), 1, glm::value_ptr(glm::vec3(s.skyBottom)));
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        // The sky is tested against depth but not written to it, so it leaves the depth of the
        // opaque meshes as the later passes need it.
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        glBindVertexArray(emptyVao);
        // Three vertices with no buffer behind them: the vertex shader has just the vertex number
        // to build its triangle from.
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glDepthMask(GL_TRUE);
        ++drawCalls;
    }

    void DrawMeshes(const FrameScene& scene, const glm::mat4& viewProjection, const glm::vec3& eye,
                    const RenderSettings& s) {
        // Cleared before the early return, or DrawTransparent would draw the previous camera's
        // batches again in a scene without meshes.
        opaqueBatches.clear();
        transparentBatches.clear();
        if (scene.meshes.empty()) {
            return;
        }
        std::array<glm::vec3, gl::shaders::kMaxLights> directions{};
        std::array<glm::vec3, gl::shaders::kMaxLights> colors{};
        int lightCount = 0;
        for (const DirectionalLight& light : scene.lights) {
            // Lights beyond kMaxLights are dropped in scene order. A zero direction is passed over
            // because normalising it would divide by zero; it does not use up a slot.
            if (lightCount == gl::shaders::kMaxLights || glm::length(light.direction) == 0.0f) {
                continue;
            }
            directions[static_cast<std::size_t>(lightCount)] = glm::normalize(light.direction);
            colors[static_cast<std::size_t>(lightCount)] = glm::vec3(light.color) * light.intensity;
            ++lightCount;
        }
        // The count includes usable lights only, so three lights of which one has no direction
        // select "mesh2".
        UseMeshProgram(lightCount);
        glUniformMatrix4fv(mu.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
        glUniform1i(mu.texture, 0);
        // The full arrays are sent whatever the count. Unused slots are zero, and GL ignores
        // elements beyond the end of the array the shader declares.
        glUniform3fv(mu.lightDirection, gl::shaders::kMaxLights, glm::value_ptr(directions[0]));
        glUniform3fv(mu.lightColor, gl::shaders::kMaxLights, glm::value_ptr(colors[0]));
        glUniform3fv(mu.ambientSky, 1, glm::value_ptr(glm::vec3(s.ambientSky)));
        glUniform3fv(mu.ambientGround, 1, glm::value_ptr(glm::vec3(s.ambientGround)));
        glUniform3fv(mu.cameraPosition, 1, glm::value_ptr(eye));
        glUniform3fv(mu.fogColor, 1, glm::value_ptr(glm::vec3(s.fogColor)));
        // The last component switches fog on. Equal start and end switch it off, so the shader is
        // not asked to blend over a range of zero length.
        glUniform3f(mu.fog, s.fogStart, s.fogEnd, s.fog && s.fogEnd > s.fogStart ? 1.0f : 0.0f);
        glActiveTexture(GL_TEXTURE0);

        const auto planes = FrustumPlanes(viewProjection);
        // Lit meshes wholly beyond the fog's end would be drawn in the fog's flat colour: they are left out
        // (the sky shows there instead), which on a long road is half of what the far clip lets through.
        const bool fogged = s.fog && s.fogEnd > s.fogStart;
        for (const MeshDraw& draw : scene.meshes) {
            if (draw.mesh == nullptr || draw.mesh->Data().indices.empty()) {
                continue;
            }
            const glm::vec3 center = glm::vec3(
                draw.model * glm::vec4((draw.mesh->BoundsMin() + draw.mesh->BoundsMax()) * 0.5f, 1.0f));
            // The longest model column is the largest stretch along an axis, so a scale of (1, 2,
            // 3) counts as 3 and the sphere is not too small along the stretched side.
            const float scale =
                std::max({glm::length(glm::vec3(draw.model[0])), glm::length(glm::vec3(draw.model[1])),
                          glm::length(glm::vec3(draw.model[2]))});
            // Half the box's diagonal reaches its corners from the centre: a 2x2x1 box has
            // diagonal 3 and radius 1.5, or 3 at scale 2.
            const float radius = glm::length(draw.mesh->BoundsMax() - draw.mesh->BoundsMin()) * 0.5f * scale;
            if (!SphereVisible(planes, center, radius)) {
                continue;
            }
            // Static because the batches keep its address after this call, until DrawTransparent
            // has run.
            static const Material kDefault{};
            const Material& material = draw.material != nullptr ? *draw.material : kDefault;
            // Tested at the sphere's nearest point: with fog ending at 100, a mesh 130 away with
            // radius 10 is left out (120), and one with radius 40 stays (90). Unlit meshes are
            // kept at any distance.
            if (fogged && !material.unlit && glm::distance(center, eye) - radius > s.fogEnd) {
                continue;
            }
            // Only the material's colour decides this; alpha in its texture does not make a mesh
            // transparent.
            if (material.color.a < 0.999f) {
                // Far to near, by the depth of each object's origin.
                transparent.push_back({(viewProjection * draw.model[3]).w, &draw, &material});
                continue;
            }
            // Under a perspective projection, clip-space w grows with the distance in front of the
            // camera, so it serves as the sorting depth.
            opaque.push_back({(viewProjection * glm::vec4(center, 1.0f)).w, &draw, &material});
        }
        // The order matters: BatchOpaque clears `instances` and numbers its copies from 0, and
        // BatchTransparent appends after them.
        BatchOpaque();
        BatchTransparent();
        opaque.clear();
        transparent.clear();
        if (instances.empty()) {
            return;
        }
        // One upload serves both passes. DrawTransparent reads this buffer later in the same
        // camera, so nothing may refill it in between.
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(MeshInstance)),
                     instances.data(), GL_STREAM_DRAW);
        DrawBatches(opaqueBatches);
    }

    // Copies of one mesh in one texture and shading become one batch; batches go nearest first, by their
    // nearest copy, and each batch's copies near to far, so hidden fragments mostly fail the depth test
    // before they are shaded.
    void BatchOpaque() {
        instances.clear();
        // By ids rather than addresses, so equal depths keep one order from run to run.
        const auto key = [](const Visible& v) {
            const Texture* texture = v.material->texture.get();
            // An untextured material counts as texture 0. The colour is left out of the key
            // because it travels with each instance, so differently tinted copies still share a
            // batch.
            return std::make_tuple(v.draw->mesh->Id(), texture != nullptr ? texture->Id() : 0,
                                   v.material->unlit);
        };
        // Sorting by key puts equal copies next to each other, and by depth within a key puts the
        // nearest first, so a batch's first copy gives the batch its depth.
        std::sort(opaque.begin(), opaque.end(), [&](const Visible& a, const Visible& b) {
            const auto ka = key(a);
            const auto kb = key(b);
            return ka != kb ? ka < kb : a.depth < b.depth;
        });
        for (std::size_t i = 0; i < opaque.size(); ++i) {
            // A change of key starts a new batch. Sorted copies A at 5, A at 9 and B at 3 give A
            // (depth 5, first 0, count 2) and B (depth 3, first 2, count 1); the sort below then
            // puts B ahead.
            if (i == 0 || key(opaque[i]) != key(opaque[i - 1])) {
                opaqueBatches.push_back(
                    {opaque[i].depth, opaque[i].draw->mesh, opaque[i].material, static_cast<GLint>(i), 0});
            }
            ++opaqueBatches.back().count;
            // Instances are added in the order of `opaque`, which is what makes `first` equal to
            // i. Sorting the batches afterwards moves no instance, so their ranges stay right.
            AddInstance(*opaque[i].draw, *opaque[i].material);
        }
        std::sort(opaqueBatches.begin(), opaqueBatches.end(), [](const Batch& a, const Batch& b) {
            // std::sort does not keep the order of equals, so `first` settles ties in depth.
            return a.depth != b.depth ? a.depth < b.depth : a.first < b.first;
        });
    }

    void BatchTransparent() {
        std::sort(transparent.begin(), transparent.end(),
                  [](const Visible& a, const Visible& b) { return a.depth > b.depth; });
        for (const Visible& v : transparent) {
            // Its index is the size before the instance is added: after three opaque copies the
            // first transparent one gets 3.
            transparentBatches.push_back(
                {v.depth, v.draw->mesh, v.material, static_cast<GLint>(instances.size()), 1});
            AddInstance(*v.draw, *v.material);
        }
    }

    void AddInstance(const MeshDraw& draw, const Material& material) {
        // The inverse transpose keeps normals at right angles to stretched surfaces: a scale of
        // (2, 1, 1) multiplies normals by (0.5, 1, 1). It needs an invertible model matrix.
        instances.push_back({draw.model, glm::inverseTranspose(glm::mat3(draw.model)), material.color});
    }

    // Expects the mesh program in use with `mu` matching it, texture unit 0 active and `instances`
    // uploaded. Draws the batches in the given order, one draw call each.
    void DrawBatches(const std::vector<Batch>& batches) {
        // GL hands out no texture named 0, so the first batch binds its texture; likewise -1
        // equals neither value of `unlit` and the first batch sets that uniform.
        GLuint boundTexture = 0;
        int unlit = -1;
        for (const Batch& batch : batches) {
            const GLuint texture = Upload(batch.material->texture.get());
            if (texture != boundTexture) {
                glBindTexture(GL_TEXTURE_2D, texture);
                boundTexture = texture;
            }
            if (unlit != (batch.material->unlit ? 1 : 0)) {
                unlit = batch.material->unlit ? 1 : 0;
                glUniform1i(mu.unlit, unlit);
            }
            // Fetched before the two binds below, because an upload would change them.
            const GpuMesh& gpu = Upload(*batch.mesh);
            glBindVertexArray(gpu.vao);
            glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
            // OpenGL 3.3 has no draw call with a starting instance, so the attributes are pointed
            // at the batch's first instance instead.
            const std::size_t base = static_cast<std::size_t>(batch.first) * sizeof(MeshInstance);
            for (GLuint i = 0; i < 4; ++i) {
                SetInstanceAttribute(kInstanceAttribute + i, 4,
                                     base + offsetof(MeshInstance, model) + i * sizeof(glm::vec4));
            }
            for (GLuint i = 0; i < 3; ++i) {
                // The three columns of the normal matrix go to slots 8, 9 and 10, at 64, 76 and 88
                // bytes past the base.
                SetInstanceAttribute(kInstanceAttribute + 4 + i, 3,
                                     base + offsetof(MeshInstance, normalMatrix) + i * sizeof(glm::vec3));
            }
            SetInstanceAttribute(kInstanceAttribute + 7, 4, base + offsetof(MeshInstance, tint));
            glDrawElementsInstanced(GL_TRIANGLES, gpu.count, GL_UNSIGNED_INT, nullptr, batch.count);
            ++drawCalls;
        }
    }

    static void SetInstanceAttribute(GLuint index, GLint size, std::size_t offset) {
        glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                              reinterpret_cast<const void*>(offset));
    }

    void DrawTransparent() {
        if (transparentBatches.empty()) {
            return;
        }
        // The program and uniforms of this camera's opaque meshes.
        UseMeshProgram(meshLights);
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Tested against depth but not written, so a transparent surface is hidden by opaque ones
        // but does not hide what is blended after it.
        glDepthMask(GL_FALSE);
        glEnable(GL_DEPTH_TEST);
        DrawBatches(transparentBatches);
        glDepthMask(GL_TRUE);
    }

    // Draws whatever the caller has put in `spriteVertices` as one call; an empty list costs
    // nothing.
    void DrawSprites(const glm::mat4& viewProjection, float softness) {
        if (spriteVertices.empty()) {
            return;
        }
        spriteProgram.Use();
        glUniformMatrix4fv(spriteProgram.Uniform("uViewProjection"), 1, GL_FALSE,
                           glm::value_ptr(viewProjection));
        glUniform1f(spriteProgram.Uniform("uSoftness"), softness);
        glBindVertexArray(spriteVao);
        glBindBuffer(GL_ARRAY_BUFFER, spriteVbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(spriteVertices.size() * sizeof(SpriteVertex)),
                     spriteVertices.data(), GL_STREAM_DRAW);
        glEnable(GL_BLEND);
        // Colours blend by source alpha while the frame's own alpha is kept as it was.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
        glDepthMask(GL_FALSE);
        glEnable(GL_DEPTH_TEST);
        // Quads are drawn whichever way they face, so PushQuad's callers need not mind the winding
        // of their axes.
        glDisable(GL_CULL_FACE);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(spriteVertices.size()));
        glDepthMask(GL_TRUE);
        ++drawCalls;
    }

    // The axes are half extents from the centre. Axes (1, 0, 0) and (0, 1, 0) around the origin
    // give corners from (-1, -1, 0) to (1, 1, 0), as two triangles sharing the v0-v2 diagonal.
    void PushQuad(const glm::vec3& center, const glm::vec3& axisA, const glm::vec3& axisB, Color color) {
        const SpriteVertex v0{center - axisA - axisB, {0.0f, 0.0f}, color};
        const SpriteVertex v1{center + axisA - axisB, {1.0f, 0.0f}, color};
        const SpriteVertex v2{center + axisA + axisB, {1.0f, 1.0f}, color};
        const SpriteVertex v3{center - axisA + axisB, {0.0f, 1.0f}, color};
        spriteVertices.insert(spriteVertices.end(), {v0, v1, v2, v0, v2, v3});
    }

    void DrawShadows(const FrameScene& scene, const glm::mat4& viewProjection, const RenderSettings& s) {
        spriteVertices.clear();
        for (const ShadowBlob& blob : scene.shadows) {
            // Lifted a little so the blob never fights with the ground for depth.
            const glm::vec3 center(blob.position.x, s.shadowGroundHeight + 0.02f, blob.position.z);
            PushQuad(center, {blob.radius, 0.0f, 0.0f}, {0.0f, 0.0f, blob.radius},
                     Color(0.0f, 0.0f, 0.0f, blob.opacity));
        }
        DrawSprites(viewProjection, 1.0f);
    }

    void DrawParticles(const FrameScene& scene, const CameraView& camera, const glm::mat4& viewProjection) {
        spriteVertices.clear();
        // The first two columns of the camera's world matrix are its right and up. Quads spanned
        // by them face the camera; normalising removes any camera scale, so `size` alone sets
        // their extent.
        const glm::vec3 right = glm::normalize(glm::vec3(camera.world[0]));
        const glm::vec3 up = glm::normalize(glm::vec3(camera.world[1]));
        for (const ParticleQuad& p : scene.particles) {
            const float half = p.size * 0.5f;
            PushQuad(p.position, right * half, up * half, p.color);
        }
        DrawSprites(viewProjection, 0.6f);
    }

    // Turns the commands into quads in list order. Neighbours with the same texture and clip share
    // a draw call; merging others would change what lies on top. `scale` is frame-buffer pixels
    // per window unit.
    void DrawUi(const UiDrawList& list, float scale) {
        glViewport(0, 0, frameSize.x, frameSize.y);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        uiProgram.Use();
        glUniform2f(uiProgram.Uniform("uScreen"), static_cast<float>(frameSize.x),
                    static_cast<float>(frameSize.y));
        glUniform1i(uiProgram.Uniform("uTexture"), 0);
        glActiveTexture(GL_TEXTURE0);
        glBindVertexArray(uiVao);
        glBindBuffer(GL_ARRAY_BUFFER, uiVbo);

        GLuint batchTexture = 0;
        std::optional<Rect> batchClip;
        uiVertices.clear();
        // Draws the pending quads with the batch's texture and clip, then empties the list; with
        // none pending it does nothing.
        const auto flush = [&] {
            if (uiVertices.empty()) {
                return;
            }
            if (batchClip) {
                const Rect c = *batchClip;
                // Rounded outwards so that partly covered pixels stay in. At scale 1.5 a clip from
                // x 10.3 to 30.3 covers 15.45 to 45.45 and becomes 15 to 46.
                const int x0 = static_cast<int>(std::floor(c.x * scale));
                const int y0 = static_cast<int>(std::floor(c.y * scale));
                const int x1 = static_cast<int>(std::ceil(c.Right() * scale));
                const int y1 = static_cast<int>(std::ceil(c.Bottom() * scale));
                glEnable(GL_SCISSOR_TEST);
                // Flipped to GL's bottom-up rows: in a frame 960 high, a clip ending at row 200
                // from the top starts at 760.
                glScissor(x0, frameSize.y - y1, std::max(0, x1 - x0), std::max(0, y1 - y0));
            } else {
                glDisable(GL_SCISSOR_TEST);
            }
            glBindTexture(GL_TEXTURE_2D, batchTexture);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(uiVertices.size() * sizeof(UiVertex)),
                         uiVertices.data(), GL_STREAM_DRAW);
            glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(uiVertices.size()));
            ++drawCalls;
            uiVertices.clear();
        };
        // Must come before the quads it is meant for: a change of texture or clip first draws what
        // was queued under the old ones.
        const auto use = [&](GLuint texture, const std::optional<Rect>& clip) {
            if (texture != batchTexture || clip != batchClip) {
                flush();
                batchTexture = texture;
                batchClip = clip;
            }
        };
        const auto quad = [&](glm::vec2 p0, glm::vec2 p1, glm::vec2 uv0, glm::vec2 uv1, Color color,
                              float radius) {
            const glm::vec2 half = (p1 - p0) * 0.5f;
            // The radius is capped at half the shorter side, so 30 on a 100x40 rect becomes 20,
            // which gives round ends.
            const glm::vec3 shape(half, std::min({radius, half.x, half.y}));
            const UiVertex a{p0, uv0, color, -half, shape};
            const UiVertex b{{p1.x, p0.y}, {uv1.x, uv0.y}, color, {half.x, -half.y}, shape};
            const UiVertex c{p1, uv1, color, half, shape};
            const UiVertex d{{p0.x, p1.y}, {uv0.x, uv1.y}, color, {-half.x, half.y}, shape};
            uiVertices.insert(uiVertices.end(), {a, b, c, a, c, d});
        };

        // Rasterise every missing glyph first so the atlas is uploaded at most once this frame.
        layouts.clear();
        // Fills `layouts` with the text layouts in command order, which the loop below walks with
        // `textIndex`.
        fonts.Prepare(list, &layouts);
        // Comes after Prepare, so the texture holds every glyph the quads below refer to.
        const GLuint atlas = UploadAtlas();
        const glm::vec2 whiteUv = fonts.WhiteUv();
        std::size_t textIndex = 0;
        for (const UiCommand& command : list.Commands()) {
            if (const auto* r = std::get_if<UiRectCommand>(&command)) {
                if (r->rect.Empty() || r->color.a <= 0.0f || (r->clip && r->clip->Empty())) {
                    continue;
                }
                const float radius = std::max(0.0f, r->cornerRadius) * scale;
                if (r->texture == nullptr) {
                    // Solid rects sample the atlas's white corner, so they batch with text.
                    use(atlas, r->clip);
                    quad(r->rect.Min() * scale, r->rect.Max() * scale, whiteUv, whiteUv, r->color, radius);
                } else {
                    use(Upload(r->texture), r->clip);
                    quad(r->rect.Min() * scale, r->rect.Max() * scale, r->uv.Min(), r->uv.Max(), r->color,
                         radius);
                }
            } else if (const auto* t = std::get_if<UiTextCommand>(&command)) {
                if (!fonts.Available()) {
                    continue;
                }
                // The index moves on before the checks for empty or invisible text; skipping
                // without it would give later commands the wrong layout.
                const TextLayout& layout = layouts[textIndex++];
                if (t->text.empty() || t->color.a <= 0.0f || (t->clip && t->clip->Empty())) {
                    continue;
                }
                use(atlas, t->clip);
                DrawTextQuads(*t, layout, scale, quad);
            }
        }
        // `use` flushes only on a change, so the last batch is still pending here.
        flush();
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_BLEND);
    }

    // Walks the laid-out lines and emits one quad per visible glyph through `quad`, in pixels. The
    // caller has already selected the atlas and the clip.
    template <typename Quad>
    void DrawTextQuads(const UiTextCommand& t, const TextLayout& layout, float scale, Quad& quad) {
        const int pixelSize = fonts.PixelSize(t.style.fontSize);
        const float atlasSize = static_cast<float>(fonts.AtlasSize());
        for (std::size_t i = 0; i < layout.lines.size(); ++i) {
            const TextLine& line = layout.lines[i];
            // Lines start on whole pixels, which nearest sampling of the atlas needs to reproduce
            // glyphs exactly.
            const glm::vec2 origin = glm::round(layout.LineOrigin(i, t.rect, t.style.alignment) * scale);
            float pen = origin.x;
            // Zero marks the start of a line, where there is no pair to kern.
            char32_t previous = 0;
            // DecodeUtf8 moves `pos` on by the bytes it used, so the loop has no step of its own.
            for (std::size_t pos = line.begin; pos < line.end;) {
                const char32_t cp = DecodeUtf8(t.text, pos);
                if (previous != 0) {
                    pen += fonts.Kerning(previous, cp, t.style.fontStyle, t.style.fontSize) * scale;
                }
                const gl::FontLibrary::Glyph* glyph = fonts.GetGlyph(cp, t.style.fontStyle, pixelSize);
                // Glyphs without pixels, such as a space, draw nothing but still move the pen
                // below.
                if (glyph != nullptr && glyph->width > 0) {
                    // Only the drawn position is rounded; the pen keeps its fraction so errors do
                    // not add up. Steps of 7.4 land at 7, 15 and 22.
                    const glm::vec2 p0(std::round(pen) + static_cast<float>(glyph->offsetX),
                                       origin.y + static_cast<float>(glyph->offsetY));
                    const glm::vec2 p1 = p0 + glm::vec2(glyph->width, glyph->height);
                    const glm::vec2 uv0 = glm::vec2(glyph->x, glyph->y) / atlasSize;
                    const glm::vec2 uv1 =
                        glm::vec2(glyph->x + glyph->width, glyph->y + glyph->height) / atlasSize;
                    quad(p0, p1, uv0, uv1, t.color, 0.0f);
                }
                pen += fonts.Advance(cp, t.style.fontStyle, t.style.fontSize) * scale;
                previous = cp;
            }
        }
    }
};

// Builds the fonts first, then attaches; the planned size gives way to the window's own once
// attached.
GlRenderer::GlRenderer(Window& window) : GlRenderer(window.Options()) {
    Attach(window);
}

// Works with no window or context: text can be laid out at once, at a pixel scale of 1, and
// drawing starts after Attach.
GlRenderer::GlRenderer(const WindowOptions& planned)
    : fonts_(std::make_unique<gl::FontLibrary>(DOORZONE_FONT_DIR)),
      plannedSize_(static_cast<float>(planned.width), static_cast<float>(planned.height)) {}

GlRenderer::~GlRenderer() {
    // More than kUncountedFrames must have been drawn, which also keeps the mean from dividing by
    // zero. After 160 frames, 100 are counted, and a sum of 2500 reads as 25.0.
    if (impl_ != nullptr && impl_->framesDrawn > kUncountedFrames) {
        const std::int64_t counted = impl_->framesDrawn - kUncountedFrames;
        core::Log().info("[GlRenderer] {} frames after the first {}: draw calls mean {:.1f}, max {}", counted,
                         kUncountedFrames,
                         static_cast<double>(impl_->drawCallSum) / static_cast<double>(counted),
                         impl_->drawCallMax);
    }
}

// Takes one window for the renderer's lifetime and keeps a reference to it, so the window and its
// context must outlive the renderer.
void GlRenderer::Attach(Window& window) {
    if (impl_ != nullptr) {
        throw RenderError("[GlRenderer] A window is already attached");
    }
    impl_ = std::make_unique<Impl>(window, *fonts_);
}

// Rasterises the glyphs of the coming frame ahead of time by running the painters and discarding
// what they drew. It makes no GL upload itself and works before Attach. Painters run again in
// RenderFrame, so they must bear being called more than once per frame.
void GlRenderer::PrepareText() {
    // Commands added straight to Ui() before the frame is drawn stay for it.
    const UiDrawList kept = Ui();
    fonts_->SetPixelScale(PixelScale());
    fonts_->BeginFrame();
    RunUiPainters();
    fonts_->Prepare(Ui());
    Ui() = kept;
}

glm::vec2 GlRenderer::ScreenSize() const {
    return impl_ != nullptr ? glm::vec2(impl_->window.Size()) : plannedSize_;
}

float GlRenderer::PixelScale() const {
    return impl_ != nullptr ? impl_->window.PixelScale() : 1.0f;
}

int GlRenderer::MsaaSamples() const {
    return impl_ != nullptr ? impl_->samples : 1;
}

int GlRenderer::LastDrawCalls() const {
    return impl_ != nullptr ? impl_->drawCalls : 0;
}

TextLayout GlRenderer::LayoutText(std::string_view text, const TextStyle& style, float maxWidth) {
    // Set before measuring so that sizes match the window's present pixel scale, which can change
    // when it moves to another display.
    fonts_->SetPixelScale(PixelScale());
    return engine::render::LayoutText(*fonts_, text, style, maxWidth);
}

// Needs an attached window, else it throws. Drawing, resolving or reading back, and presenting
// must stay in this order, as a direct frame's pixels are no longer available after the present.
void GlRenderer::RenderFrame(const FrameScene& scene) {
    if (impl_ == nullptr) {
        throw RenderError("[GlRenderer] No window to draw into: Attach one first");
    }
    Impl& im = *impl_;
    im.drawCalls = 0;
    im.DrainReleased();
    im.fonts.SetPixelScale(PixelScale());
    im.fonts.BeginFrame();
    // Meshes, shadow blobs and particles are depth tested; the sky and the interface are not.
    const bool depth = !scene.meshes.empty() || !scene.shadows.empty() || !scene.particles.empty();
    im.EnsureFrame(im.window.DrawableSize(), depth);

    const bool multisampled = im.drawFbo != 0;
    glBindFramebuffer(GL_FRAMEBUFFER, im.drawFbo);
    glViewport(0, 0, im.frameSize.x, im.frameSize.y);
    // Clears obey the scissor and the depth mask, so both are reset to let this one cover the
    // whole frame.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // The scene is const, so pointers are sorted in its place. The stable sort lets cameras of
    // equal depth draw in scene order.
    std::vector<const CameraView*> cameras;
    cameras.reserve(scene.cameras.size());
    for (const CameraView& c : scene.cameras) {
        cameras.push_back(&c);
    }
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const CameraView* a, const CameraView* b) { return a->depth < b->depth; });
    for (const CameraView* camera : cameras) {
        im.DrawCamera(*camera, scene, Settings());
    }

    // Painters add to what is already in Ui(), so their commands land on top. The list is cleared
    // after drawing, or the next frame would repeat it.
    RunUiPainters();
    im.DrawUi(Ui(), PixelScale());
    Ui().Clear();

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Dropped on every frame, so ReadPixels cannot return an older picture for a frame that was
    // not kept.
    im.kept.reset();
    if (multisampled) {
        im.Resolve();
    } else if (readBackEveryFrame_ || keepNext_) {
        // What is drawn into the window is gone once it is shown.
        im.kept = im.ReadFrame();
    }
    // A request holds for one frame; SetReadBackEveryFrame is the lasting form.
    keepNext_ = false;
    im.hasFrame = true;
    // The read-back image, if there is one, still holds an earlier frame and has to be resolved
    // again.
    im.resolved = false;
    // Frame 61 is the first to count, matching the number the destructor subtracts.
    if (++im.framesDrawn > kUncountedFrames) {
        im.drawCallSum += im.drawCalls;
        im.drawCallMax = std::max(im.drawCallMax, im.drawCalls);
    }
    im.window.Present();
    if (!im.presented) {
        im.presented = true;
        // CPU time says more than the wall clock on a loaded machine (scripts/measure-startup reads it).
        core::Log().info("[GlRenderer] First frame presented (CPU: main thread {} ms, process {} ms)",
                         CpuMilliseconds(CLOCK_THREAD_CPUTIME_ID), CpuMilliseconds(CLOCK_PROCESS_CPUTIME_ID));
        im.BuildPrograms();
    }
    CountFrame();
}

void GlRenderer::KeepNextFrame() {
    keepNext_ = true;
}

void GlRenderer::SetReadBackEveryFrame(bool every) {
    readBackEveryFrame_ = every;
}

// Gives nothing before the first frame, or for a direct frame that was not kept. A multisampled
// frame can be read after it was shown, as its buffer stays until the next frame or rebuild.
std::optional<Image> GlRenderer::ReadPixels() {
    if (impl_ == nullptr || !impl_->hasFrame) {
        return std::nullopt;
    }
    Impl& im = *impl_;
    Image image;
    // Without a multisampled frame (none yet), the last frame was drawn straight into the window.
    if (im.drawFbo == 0) {
        if (!im.kept) {
            return std::nullopt;
        }
        image = *im.kept;
    } else {
        // The first read of a frame resolves it into the read-back image; further reads of the
        // same frame reuse that image.
        if (!im.resolved) {
            im.EnsureReadBack();
            glBindFramebuffer(GL_FRAMEBUFFER, im.resolveFbo);
            im.Resolve();
            im.resolved = true;
        }
        glBindFramebuffer(GL_FRAMEBUFFER, im.resolveFbo);
        image = im.ReadFrame();
        // Binds the window again so that later drawing does not land in the read-back image.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    // OpenGL reads bottom row first; images are top row first. A screenshot shows what is seen: opaque.
    const std::size_t row = static_cast<std::size_t>(image.width) * 4;
    // Swaps rows from the outside in, up to the middle: with height 5, rows 0 and 4 and rows 1 and
    // 3 trade places, and row 2 stays.
    for (int y = 0; y < image.height / 2; ++y) {
        std::swap_ranges(
            image.rgba.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * row),
            image.rgba.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y + 1) * row),
            image.rgba.begin() +
                static_cast<std::ptrdiff_t>(static_cast<std::size_t>(image.height - 1 - y) * row));
    }
    // Every fourth byte from index 3 is an alpha. Blending leaves values below 255 there, which
    // would make parts of a saved image see-through.
    for (std::size_t i = 3; i < image.rgba.size(); i += 4) {
        image.rgba[i] = 255;
    }
    return image;
}

}  // namespace engine::render

#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <engine/render/MeshData.h>

namespace engine::render {

// Geometry shared by mesh renderers. The GPU copy is made on first draw and refreshed after SetData;
// a headless run never makes one. Main thread only.
class Mesh {
  public:
    explicit Mesh(MeshData data, std::string name = {});
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    // Convenience for `std::make_shared<Mesh>(...)`.
    static std::shared_ptr<Mesh> Create(MeshData data, std::string name = {});

    const std::string& Name() const { return name_; }
    const MeshData& Data() const { return data_; }
    // Replaces the geometry; the GPU copy is refreshed on the next draw.
    void SetData(MeshData data);
    glm::vec3 BoundsMin() const { return boundsMin_; }
    glm::vec3 BoundsMax() const { return boundsMax_; }

    // Identity and version the renderer keys its GPU copies by.
    std::uint64_t Id() const { return id_; }
    std::uint32_t Version() const { return version_; }
    // Set by the renderer once it holds a GPU copy, so destruction tells it to free that copy.
    void MarkUploaded() const { uploaded_ = true; }

  private:
    MeshData data_;
    std::string name_;
    glm::vec3 boundsMin_{0.0f};
    glm::vec3 boundsMax_{0.0f};
    std::uint64_t id_;
    std::uint32_t version_ = 0;
    mutable bool uploaded_ = false;
};

}  // namespace engine::render

/*
 * Keeps mesh data with its bounds, which must be recomputed whenever the data is replaced; SetData
 * also raises version_ so a change can be noticed.
 */
#include <engine/render/Mesh.h>

#include "GpuReleaseQueue.h"

namespace engine::render {

Mesh::Mesh(MeshData data, std::string name)
    : data_(std::move(data)), name_(std::move(name)), id_(detail::GpuReleaseQueue::NextId()) {
    data_.Bounds(boundsMin_, boundsMax_);
}

Mesh::~Mesh() {
    // A mesh not marked uploaded has nothing to release.
    if (uploaded_) {
        detail::GpuReleaseQueue::Instance().meshes.push_back(id_);
    }
}

std::shared_ptr<Mesh> Mesh::Create(MeshData data, std::string name) {
    return std::make_shared<Mesh>(std::move(data), std::move(name));
}

void Mesh::SetData(MeshData data) {
    data_ = std::move(data);
    data_.Bounds(boundsMin_, boundsMax_);
    ++version_;
}

}  // namespace engine::render

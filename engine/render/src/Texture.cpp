/*
 * Keeps a texture's pixels on the CPU side under an id fixed at construction. Replacing the pixels
 * raises version_ while the id stays, so a copy made from earlier pixels can be told apart.
 */
#include <engine/render/Texture.h>

#include "GpuReleaseQueue.h"

namespace engine::render {

Texture::Texture(Image image, TextureFilter filter, TextureWrap wrap)
    : image_(std::move(image)), filter_(filter), wrap_(wrap), id_(detail::GpuReleaseQueue::NextId()) {}

Texture::~Texture() {
    // Makes no GL call; the id is only queued, and only if the texture was uploaded.
    if (uploaded_) {
        detail::GpuReleaseQueue::Instance().textures.push_back(id_);
    }
}

std::shared_ptr<Texture> Texture::Create(Image image, TextureFilter filter, TextureWrap wrap) {
    return std::make_shared<Texture>(std::move(image), filter, wrap);
}

std::shared_ptr<Texture> Texture::Load(const std::string& path, TextureFilter filter, TextureWrap wrap) {
    auto image = Image::Load(path);
    if (!image) {
        return nullptr;
    }
    return Create(std::move(*image), filter, wrap);
}

void Texture::SetPixels(Image image) {
    image_ = std::move(image);
    ++version_;
}

}  // namespace engine::render

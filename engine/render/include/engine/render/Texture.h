#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <engine/render/Image.h>

namespace engine::render {

enum class TextureFilter { Linear, Nearest };
enum class TextureWrap { Clamp, Repeat };

// Pixels shared by materials and UI images; uploaded on first draw like Mesh. Main thread only.
class Texture {
  public:
    explicit Texture(Image image, TextureFilter filter = TextureFilter::Linear,
                     TextureWrap wrap = TextureWrap::Clamp);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    static std::shared_ptr<Texture> Create(Image image, TextureFilter filter = TextureFilter::Linear,
                                           TextureWrap wrap = TextureWrap::Clamp);
    // Loads an image file; logs and returns null when it cannot be read.
    static std::shared_ptr<Texture> Load(const std::string& path,
                                         TextureFilter filter = TextureFilter::Linear,
                                         TextureWrap wrap = TextureWrap::Clamp);

    const Image& Pixels() const { return image_; }
    int Width() const { return image_.width; }
    int Height() const { return image_.height; }
    TextureFilter Filter() const { return filter_; }
    TextureWrap Wrap() const { return wrap_; }
    // Replaces the pixels; the GPU copy is refreshed on the next draw.
    void SetPixels(Image image);
    // Pixels to change in place; the GPU copy is refreshed on the next draw.
    Image& EditPixels() {
        ++version_;
        return image_;
    }

    std::uint64_t Id() const { return id_; }
    std::uint32_t Version() const { return version_; }
    void MarkUploaded() const { uploaded_ = true; }

  private:
    Image image_;
    TextureFilter filter_;
    TextureWrap wrap_;
    std::uint64_t id_;
    std::uint32_t version_ = 0;
    mutable bool uploaded_ = false;
};

}  // namespace engine::render

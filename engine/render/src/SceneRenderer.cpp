/*
 * Turns the enabled components into a flat scene once per frame and hands it to the current
 * renderer. A frame hook on the engine's render stage calls DrawFrame, which refills the reused
 * scene_ through Gather, or leaves it empty when headless. A scheduled screenshot is tied to one
 * frame number and is handled around that frame's RenderFrame call.
 */
#include <engine/render/SceneRenderer.h>

#include <algorithm>

#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/core/Time.h>
#include <engine/render/Camera.h>
#include <engine/render/Light.h>
#include <engine/render/MeshRenderer.h>
#include <engine/render/ParticleSystem.h>
#include <engine/render/Renderer.h>

namespace engine::render {

SceneRenderer::SceneRenderer(core::Engine& engine, int order)
    : engine_(engine),
      hook_(engine.AddFrameHook(
          core::FrameStage::Render, [this] { DrawFrame(); }, order)) {}

SceneRenderer::~SceneRenderer() {
    // The hook's lambda captures this, so it must be gone before the object is.
    engine_.RemoveFrameHook(hook_);
}

void SceneRenderer::ScheduleScreenshot(std::string path, std::int64_t frame) {
    // A new request replaces a pending one. DrawFrame compares the frame number for equality, so
    // it has to be one that is still to be drawn.
    screenshot_ = std::make_pair(std::move(path), frame);
    screenshotTaken_ = false;
}

void SceneRenderer::Gather(FrameScene& out, float shadowGroundHeight) {
    out.Clear();
    for (const Camera* camera : Camera::All()) {
        out.cameras.push_back(camera->View());
    }
    for (const Light* light : Light::All()) {
        out.lights.push_back({light->transform().forward(), light->color, light->intensity});
    }
    for (const MeshRenderer* renderer : MeshRenderer::All()) {
        if (!renderer->mesh) {
            continue;
        }
        // The entry points at the component's mesh and material instead of copying them, so the
        // gathered scene must not outlive the components.
        out.meshes.push_back(
            {renderer->mesh.get(), &renderer->material, renderer->transform().localToWorldMatrix()});
        if (renderer->shadowBlob) {
            const glm::vec3 position = renderer->transform().position();
            const float height = std::max(0.0f, position.y - shadowGroundHeight);
            // The blob shrinks and pales as the object rises: at height 1 with a fade height of 2,
            // fade is 0.5, giving 0.8 of the radius and half the opacity. A fade height of zero or
            // less turns fading off.
            const float fade = renderer->shadowFadeHeight > 0.0f
                                   ? std::clamp(1.0f - height / renderer->shadowFadeHeight, 0.0f, 1.0f)
                                   : 1.0f;
            if (fade > 0.0f) {
                out.shadows.push_back({position, renderer->shadowRadius * (0.6f + 0.4f * fade),
                                       renderer->shadowOpacity * fade});
            }
        }
    }
    for (const ParticleSystem* system : ParticleSystem::All()) {
        for (const ParticleSystem::Particle& p : system->Particles()) {
            out.particles.push_back({p.position, system->SizeOf(p), system->ColorOf(p)});
        }
    }
}

void SceneRenderer::DrawFrame() {
    Renderer& renderer = Renderer::Current();
    if (renderer.IsHeadless()) {
        scene_.Clear();
    } else {
        Gather(scene_, renderer.Settings().shadowGroundHeight);
    }
    const bool shot = screenshot_ && screenshot_->second == core::Time::frameCount();
    if (shot) {
        // Must come before RenderFrame, since the screenshot is read back from a kept frame
        // afterwards.
        renderer.KeepNextFrame();
    }
    renderer.RenderFrame(scene_);
    if (shot) {
        screenshotTaken_ = renderer.SaveScreenshot(screenshot_->first);
        if (!screenshotTaken_) {
            core::Log().error("[SceneRenderer] Screenshot of frame {} was not written", screenshot_->second);
        }
        // Dropped after one attempt, even a failed one; screenshotTaken_ keeps the outcome.
        screenshot_.reset();
    }
}

}  // namespace engine::render

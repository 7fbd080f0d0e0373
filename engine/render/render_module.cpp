/*
 * Runs the render step of a frame. OnRender first lets the active trails record, then passes the
 * backend's screen size to the main camera, and builds and draws a list if the backend wants one.
 * BuildDrawList walks the loaded scenes, has the enabled renderers append their items, completes
 * those with a depth and a default dissolve texture, and sorts the result.
 */
#include "engine/render/render_module.h"

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/trail_renderer.h"

#include <algorithm>

namespace engine {
namespace {

constexpr int kNoiseSide = 64;

// A fixed white noise: the same picture every run, so dissolves replay exactly.
std::shared_ptr<Texture> MakeNoise() {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kNoiseSide) * kNoiseSide * 4);
    // The start value must not be zero: shifts and xors of zero give zero again, and the noise
    // would be one flat colour.
    std::uint32_t state = 0x9E3779B9u;
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        auto value = static_cast<std::uint8_t>(state >> 24);
        pixels[i] = pixels[i + 1] = pixels[i + 2] = value;
        pixels[i + 3] = 255;
    }
    return Texture::Create("Dissolve", kNoiseSide, kNoiseSide, std::move(pixels));
}

// An inactive object ends the descent, so its children are not visited either. Parents come before
// their children, and siblings keep their order.
template <class Fn>
void VisitActive(const GameObject& object, Fn& fn) {
    if (!object.ActiveInHierarchy()) {
        return;
    }
    fn(object);
    const Transform& transform = object.transform();
    for (int i = 0; i < transform.ChildCount(); ++i) {
        VisitActive(transform.GetChild(i).gameObject(), fn);
    }
}

// Pre-order over the active objects of every loaded scene.
template <class Fn>
void VisitScenes(Fn fn) {
    for (Scene* scene : SceneManager::LoadedScenes()) {
        for (int i = 0; i < scene->RootCount(); ++i) {
            VisitActive(scene->GetRoot(i), fn);
        }
    }
}

}  // namespace

RenderModule::RenderModule(std::unique_ptr<RenderBackend> backend)
    : m_backend(std::move(backend)), m_dissolve(MakeNoise()) {}

// Null brings the built-in noise back.
void RenderModule::SetDefaultDissolveTexture(std::shared_ptr<Texture> texture) {
    m_dissolve = texture ? std::move(texture) : MakeNoise();
}

void RenderModule::OnRender() {
    // Every enabled trail on an object active in a loaded scene; each records on its own, so
    // the order does not matter.
    const float now = Time::GameTime();
    const std::vector<Scene*> scenes = SceneManager::LoadedScenes();
    auto& trails = TrailRenderer::Registry();
    // Dead references go first, because the loop below uses each one without a null check.
    std::erase_if(trails, [](const Ref<TrailRenderer>& ref) { return !ref; });
    for (const Ref<TrailRenderer>& ref : trails) {
        TrailRenderer* trail = ref.Get();
        const GameObject& object = trail->gameObject();
        if (trail->Enabled() && object.ActiveInHierarchy() &&
            std::find(scenes.begin(), scenes.end(), object.GetScene()) != scenes.end()) {
            trail->Record(now);
        }
    }
    // This comes after the trails have recorded and happens even when the backend takes no list,
    // so both stay current in runs without drawing.
    if (Camera* main = Camera::Main()) {
        main->SetScreenSize(m_backend->ScreenSize());
    }
    if (m_backend->WantsDrawList()) {
        m_backend->Draw(BuildDrawList());
    }
}

DrawList RenderModule::BuildDrawList() const {
    DrawList list;
    Vector2 screen = m_backend->ScreenSize();
    if (const Camera* main = Camera::Main()) {
        list.view = main->View();
        list.background = main->BackgroundColor();
    }
    // The backend's size replaces the camera's, so the list is right even when it is built without
    // OnRender having run.
    list.view.screenWidth = screen.x;
    list.view.screenHeight = screen.y;

    VisitScenes([&](const GameObject& object) {
        for (const Renderer* renderer : object.GetComponents<Renderer>()) {
            if (!renderer->Enabled()) {
                continue;
            }
            // A renderer may append several items or none; those from this index on are its own.
            std::size_t first = list.items.size();
            renderer->AppendDrawItems(list.items);
            // Measured from the object's position, not its vertices, so the items of one renderer
            // share a depth.
            float depth = list.view.WorldToView(object.transform().Position()).z;
            for (std::size_t i = first; i < list.items.size(); ++i) {
                DrawItem& item = list.items[i];
                item.depth = depth;
                if (item.cutout > 0 && !item.dissolve) {
                    item.dissolve = m_dissolve;
                }
            }
        }
    });

    // Stable: what stays equal keeps hierarchy order.
    std::stable_sort(list.items.begin(), list.items.end(),
                     [](const DrawItem& a, const DrawItem& b) {
                         // In the World, with equal sorting orders, depth 12 comes before depth 8.
                         // In the other queues the last test is false both ways, which makes the
                         // items equal and leaves them in the order they were collected.
                         if (a.queue != b.queue) {
                             return a.queue < b.queue;
                         }
                         if (a.sortingOrder != b.sortingOrder) {
                             return a.sortingOrder < b.sortingOrder;
                         }
                         return a.queue == RenderQueue::World && a.depth > b.depth;
                     });
    return list;
}

}  // namespace engine

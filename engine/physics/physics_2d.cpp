#include "engine/physics/physics_2d.h"

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "engine/physics/collider_2d.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <utility>

namespace engine {
namespace {

Physics2D* g_current = nullptr;

// Shapes thinner than this take no room and have no fixture.
constexpr float kMinExtent = 1e-6f;
// Hits this close along a cast (in world units) are one place: a line through a corner where
// four cells meet touches the neighbours there too, and the cell it goes on into wins.
constexpr float kTieWindow = 1e-4f;
// How far past that place the line is probed.
constexpr float kProbe = 1e-3f;

// The body of one collider. The map holding these keeps them in place, so fixtures point at them.
struct Body {
    Ref<Collider2D> collider;
    b2Body* body = nullptr;
    b2Fixture* fixture = nullptr;
    Collider2D::Shape shape;
    b2Vec2 position{0, 0};
    float angle = 0;
    float z = 0;
    int layer = 0;
    bool trigger = false;
    std::uint64_t serial = 0;
    bool seen = false;
};

Body& BodyOf(b2Fixture& fixture) {
    return *reinterpret_cast<Body*>(fixture.GetUserData().pointer);  // NOLINT
}

bool InMask(int layer, int mask) {
    return layer >= 0 && layer < 32 && ((static_cast<unsigned>(mask) >> layer) & 1U) != 0;
}

// The topmost rule: nearest the camera, then made first.
bool Above(const Body& a, const Body& b) {
    return a.z != b.z ? a.z < b.z : a.serial < b.serial;
}

bool Finite(Vector2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

b2Vec2 ToB2(Vector2 v) {
    return {v.x, v.y};
}

Vector2 FromB2(b2Vec2 v) {
    return {v.x, v.y};
}

bool Degenerate(const Collider2D::Shape& shape) {
    // Written so that NaN sizes count as degenerate too.
    if (shape.kind == Collider2D::Shape::Kind::Box) {
        return !(shape.halfSize.x > kMinExtent && shape.halfSize.y > kMinExtent);
    }
    return !(shape.radius > kMinExtent);
}

b2Shape::Type TypeOf(const Collider2D::Shape& shape) {
    return shape.kind == Collider2D::Shape::Kind::Box ? b2Shape::e_polygon : b2Shape::e_circle;
}

void Fill(b2PolygonShape& polygon, const Collider2D::Shape& shape) {
    polygon.SetAsBox(shape.halfSize.x, shape.halfSize.y, ToB2(shape.center), 0);
    // No skin: colliders that tile a grid must not overlap their neighbours.
    polygon.m_radius = 0;
}

void Fill(b2CircleShape& circle, const Collider2D::Shape& shape) {
    circle.m_p = ToB2(shape.center);
    circle.m_radius = shape.radius;
}

struct Hit {
    Body* body;
    b2Vec2 point;
    b2Vec2 normal;
    float fraction;
};

RaycastHit2D ToResult(const Hit& hit, float length) {
    return {hit.body->collider.Get(), FromB2(hit.point), FromB2(hit.normal), hit.fraction * length,
            hit.fraction};
}

// The topmost collider containing a point.
class TopQuery final : public b2QueryCallback {
public:
    TopQuery(b2Vec2 point, int mask) : m_point(point), m_mask(mask) {}
    bool ReportFixture(b2Fixture* fixture) override {
        Body& body = BodyOf(*fixture);
        if (InMask(body.layer, m_mask) && fixture->TestPoint(m_point) &&
            (!m_best || Above(body, *m_best))) {
            m_best = &body;
        }
        return true;
    }
    [[nodiscard]] Body* Best() const { return m_best; }

private:
    b2Vec2 m_point;
    int m_mask;
    Body* m_best = nullptr;
};

// Every collider containing a point.
class AllQuery final : public b2QueryCallback {
public:
    AllQuery(b2Vec2 point, int mask) : m_point(point), m_mask(mask) {}
    bool ReportFixture(b2Fixture* fixture) override {
        Body& body = BodyOf(*fixture);
        if (InMask(body.layer, m_mask) && fixture->TestPoint(m_point)) {
            found.push_back(&body);
        }
        return true;
    }
    std::vector<Body*> found;

private:
    b2Vec2 m_point;
    int m_mask;
};

// Colliders along a segment. Box2D reports them unordered; `window` keeps reports that are
// nearly as near as the nearest so far (0 keeps only nearer ones, a negative value keeps all).
class RayQuery final : public b2RayCastCallback {
public:
    RayQuery(int mask, float window) : m_mask(mask), m_window(window) {}
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                        float fraction) override {
        Body& body = BodyOf(*fixture);
        if (!InMask(body.layer, m_mask)) {
            return -1;
        }
        hits.push_back({&body, point, normal, fraction});
        nearest = std::min(nearest, fraction);
        return m_window < 0 ? 1 : std::min(1.0f, nearest + m_window);
    }
    std::vector<Hit> hits;
    float nearest = 1;

private:
    int m_mask;
    float m_window;
};

}  // namespace

struct Physics2D::World final : b2ContactListener, b2ContactFilter {
    World() {
        world.SetContactListener(this);
        world.SetContactFilter(this);
    }
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    ~World() override = default;

    std::unordered_map<ObjectId, Body> bodies;
    b2World world{b2Vec2(0, 0)};
    // Pairs that began to touch in the current step: (collider, trigger or collider).
    std::vector<std::pair<Ref<Collider2D>, Ref<Collider2D>>> began;
    bool hasBounds = false;
    b2AABB bounds;

    // Only pairs with a trigger matter; the others are never even looked at.
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        return BodyOf(*a).trigger || BodyOf(*b).trigger;
    }

    // Called inside Step, where nothing may change the world: just note the pair.
    void BeginContact(b2Contact* contact) override {
        Body& a = BodyOf(*contact->GetFixtureA());
        Body& b = BodyOf(*contact->GetFixtureB());
        if (a.trigger || b.trigger) {
            began.emplace_back(a.collider, b.collider);
        }
    }

    void Sync() {
        for (auto& entry : bodies) {
            entry.second.seen = false;
        }
        hasBounds = false;
        auto& registry = Collider2D::Registry();
        std::erase_if(registry, [](const Ref<Collider2D>& ref) { return !ref; });
        for (const Ref<Collider2D>& ref : registry) {
            Collider2D* collider = ref.Get();
            if (!collider->IsActiveInScene()) {
                continue;
            }
            auto [at, made] = bodies.try_emplace(collider->GetId());
            Body& body = at->second;
            if (made) {
                Make(body, *collider);
            }
            Update(body, *collider, made);
            body.seen = true;
        }
        std::erase_if(bodies, [this](auto& entry) {
            if (entry.second.seen) {
                return false;
            }
            world.DestroyBody(entry.second.body);
            return true;
        });
    }

    void Make(Body& body, Collider2D& collider) {
        b2BodyDef def;
        // Dynamic, or contacts with triggers never happen; it never moves by itself. Only
        // triggers stay awake (see Update): a contact needs one awake body, and every step
        // costs Box2D a timed island per awake body.
        def.type = b2_dynamicBody;
        def.allowSleep = true;
        def.awake = false;
        def.fixedRotation = true;
        def.gravityScale = 0;
        body.body = world.CreateBody(&def);
        body.collider = Ref<Collider2D>(collider);
        body.serial = collider.m_serial;
    }

    void Update(Body& body, const Collider2D& collider, bool made) {
        const Transform& transform = collider.transform();
        Vector3 position = transform.Position();
        Vector3 scale = transform.LossyScale();
        Vector3 axis = transform.Rotation() * Vector3{1, 0, 0};
        float angle = std::atan2(axis.y, axis.x);
        bool trigger = collider.IsTrigger();
        if (trigger != body.trigger) {
            body.trigger = trigger;
            // Neither wakes nor sleeps anything else, nor touches a contact.
            body.body->SetSleepingAllowed(!trigger);
            body.body->SetAwake(trigger);
            if (body.fixture) {
                // Pairs the filter turned away get another look.
                body.fixture->Refilter();
            }
        }
        body.layer = collider.Layer();
        body.z = position.z;

        Collider2D::Shape shape = collider.BodyShape({scale.x, scale.y});
        bool reshaped = made || shape != body.shape;
        if (reshaped) {
            Reshape(body, shape);
        }
        b2Vec2 at{position.x, position.y};
        if (reshaped || at.x != body.position.x || at.y != body.position.y || angle != body.angle) {
            body.position = at;
            body.angle = angle;
            body.body->SetTransform(at, angle);
        }
        if (body.fixture) {
            const b2AABB& box = body.fixture->GetAABB(0);
            if (hasBounds) {
                bounds.Combine(box);
            } else {
                bounds = box;
                hasBounds = true;
            }
        }
    }

    void Reshape(Body& body, const Collider2D::Shape& shape) {
        body.shape = shape;
        if (Degenerate(shape)) {
            DropFixture(body);
            return;
        }
        // Edited in place, so a trigger that changes size keeps its contacts and does not
        // enter again (the next SetTransform refreshes the broad phase).
        if (body.fixture && body.fixture->GetType() == TypeOf(shape)) {
            if (shape.kind == Collider2D::Shape::Kind::Box) {
                Fill(*static_cast<b2PolygonShape*>(body.fixture->GetShape()), shape);
            } else {
                Fill(*static_cast<b2CircleShape*>(body.fixture->GetShape()), shape);
            }
            return;
        }
        DropFixture(body);
        b2PolygonShape polygon;
        b2CircleShape circle;
        b2FixtureDef def;
        if (shape.kind == Collider2D::Shape::Kind::Box) {
            Fill(polygon, shape);
            def.shape = &polygon;
        } else {
            Fill(circle, shape);
            def.shape = &circle;
        }
        // Sensors only: nothing pushes anything.
        def.isSensor = true;
        def.density = 0;
        def.userData.pointer = reinterpret_cast<std::uintptr_t>(&body);  // NOLINT
        body.fixture = body.body->CreateFixture(&def);
    }

    void DropFixture(Body& body) {
        if (body.fixture) {
            body.body->DestroyFixture(body.fixture);
            body.fixture = nullptr;
        }
    }

    void Step(float dt) {
        Sync();
        world.Step(dt > 0 ? dt : 0, 1, 1);
        auto pairs = std::exchange(began, {});
        for (auto& [a, b] : pairs) {
            Send(a, b);
            Send(b, a);
        }
    }

    // OnTriggerEnter2D(other) on the behaviours of `self`'s object, as long as both still take
    // part: any callback may destroy or switch off either of them.
    static void Send(const Ref<Collider2D>& self, const Ref<Collider2D>& other) {
        Collider2D* collider = self.Get();
        if (!collider) {
            return;
        }
        std::vector<Ref<Behaviour>> targets;
        for (Behaviour* behaviour : collider->gameObject().GetComponents<Behaviour>()) {
            targets.emplace_back(*behaviour);
        }
        for (const Ref<Behaviour>& target : targets) {
            Collider2D* me = self.Get();
            Collider2D* them = other.Get();
            if (!me || !them || !me->IsActiveInScene() || !them->IsActiveInScene()) {
                return;
            }
            Behaviour* behaviour = target.Get();
            if (behaviour && behaviour->IsActiveAndEnabled()) {
                behaviour->OnTriggerEnter2D(*them);
            }
        }
    }

    [[nodiscard]] Body* Top(b2Vec2 point, int mask) {
        TopQuery query(point, mask);
        world.QueryAABB(&query, b2AABB{point, point});
        return query.Best();
    }

    // How far a ray from `origin` can go and still meet something.
    [[nodiscard]] float Reach(Vector2 origin) const {
        if (!hasBounds) {
            return 0;
        }
        float dx = std::max(std::abs(origin.x - bounds.lowerBound.x),
                            std::abs(origin.x - bounds.upperBound.x));
        float dy = std::max(std::abs(origin.y - bounds.lowerBound.y),
                            std::abs(origin.y - bounds.upperBound.y));
        return std::sqrt(dx * dx + dy * dy) + 1;
    }

    // The first collider from `start` to `end`; the distance is along the segment.
    RaycastHit2D Cast(Vector2 start, Vector2 end, int mask) {
        b2Vec2 from = ToB2(start);
        b2Vec2 along = ToB2(end) - from;
        float length = along.Length();
        if (Body* inside = Top(from, mask)) {
            Vector2 back = length > 0 ? FromB2(-along) / length : Vector2{};
            return {inside->collider.Get(), start, back, 0, 0};
        }
        if (!(length > 0)) {
            return {};
        }
        RayQuery query(mask, kTieWindow / length);
        world.RayCast(&query, from, ToB2(end));
        const Hit* chosen = nullptr;
        bool chosenInto = false;
        b2Vec2 probe = from + (query.nearest + kProbe / length) * along;
        for (const Hit& hit : query.hits) {
            if (hit.fraction > query.nearest + kTieWindow / length) {
                continue;
            }
            bool into = hit.body->fixture->TestPoint(probe);
            if (!chosen || (into && !chosenInto) ||
                (into == chosenInto && Above(*hit.body, *chosen->body))) {
                chosen = &hit;
                chosenInto = into;
            }
        }
        return chosen ? ToResult(*chosen, length) : RaycastHit2D{};
    }

    std::vector<RaycastHit2D> CastAll(Vector2 start, Vector2 end, int mask) {
        b2Vec2 from = ToB2(start);
        b2Vec2 along = ToB2(end) - from;
        float length = along.Length();
        AllQuery inside(from, mask);
        world.QueryAABB(&inside, b2AABB{from, from});
        std::vector<Hit> hits;
        for (Body* body : inside.found) {
            hits.push_back({body, from, length > 0 ? (-1 / length) * along : b2Vec2(0, 0), 0});
        }
        if (length > 0) {
            RayQuery query(mask, -1);
            world.RayCast(&query, from, ToB2(end));
            for (const Hit& hit : query.hits) {
                bool known = std::any_of(inside.found.begin(), inside.found.end(),
                                         [&](const Body* body) { return body == hit.body; });
                if (!known) {
                    hits.push_back(hit);
                }
            }
        }
        std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
            return a.fraction != b.fraction ? a.fraction < b.fraction : Above(*a.body, *b.body);
        });
        std::vector<RaycastHit2D> results;
        results.reserve(hits.size());
        for (const Hit& hit : hits) {
            results.push_back(ToResult(hit, length));
        }
        return results;
    }
};

Physics2D::Physics2D() : m_world(std::make_unique<World>()) {
    if (g_current) {
        Log::Error("A second physics module replaces the first for queries");
    }
    g_current = this;
}

Physics2D::~Physics2D() {
    if (g_current == this) {
        g_current = nullptr;
    }
}

Physics2D* Physics2D::Current() {
    return g_current;
}

Physics2D::World* Physics2D::Ready() {
    if (!g_current) {
        Log::Error("A physics query with no physics module answers nothing");
        return nullptr;
    }
    g_current->m_world->Sync();
    return g_current->m_world.get();
}

void Physics2D::OnFixedStep(float dt) {
    m_world->Step(dt);
}

int Physics2D::BodyCount() {
    m_world->Sync();
    return static_cast<int>(m_world->bodies.size());
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) {
    World* world = Ready();
    if (!world || !Finite(point)) {
        return nullptr;
    }
    Body* top = world->Top(ToB2(point), layerMask);
    return top ? top->collider.Get() : nullptr;
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
    World* world = Ready();
    if (!world || !Finite(origin) || !Finite(direction) || std::isnan(distance)) {
        return {};
    }
    // Scaled first so that a huge direction does not overflow its length.
    float largest = std::max(std::abs(direction.x), std::abs(direction.y));
    if (!(largest > 0) || !(distance > 0)) {
        Body* top = world->Top(ToB2(origin), layerMask);
        return top ? RaycastHit2D{top->collider.Get(), origin, {}, 0, 0} : RaycastHit2D{};
    }
    Vector2 scaled = direction / largest;
    Vector2 unit = scaled / scaled.Magnitude();
    float reach = std::min(distance, world->Reach(origin));
    RaycastHit2D hit = world->Cast(origin, origin + unit * reach, layerMask);
    hit.fraction = hit.distance / distance;
    return hit;
}

RaycastHit2D Physics2D::Linecast(Vector2 start, Vector2 end, int layerMask) {
    World* world = Ready();
    if (!world || !Finite(start) || !Finite(end)) {
        return {};
    }
    return world->Cast(start, end, layerMask);
}

std::vector<RaycastHit2D> Physics2D::LinecastAll(Vector2 start, Vector2 end, int layerMask) {
    World* world = Ready();
    if (!world || !Finite(start) || !Finite(end)) {
        return {};
    }
    return world->CastAll(start, end, layerMask);
}

}  // namespace engine

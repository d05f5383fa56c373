/*
 * Finds the graphics of one canvas under the pointer and appends them to the result list, topmost
 * first. Raycast takes the canvas on its own object, picks the camera for its render mode, and
 * goes through the graphics in drawing order. In screen space they are tested as flat quads in
 * screen coordinates; in the world, a camera ray is crossed with each rectangle's plane. Either
 * way a graphic must be enabled, accept raycasts and be allowed by the canvas groups above it. The
 * priority methods give overlay canvases their own order and leave the rest to BaseRaycaster.
 */
#include "engine/ui/GraphicRaycaster.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/input/Screen.h"
#include "engine/rendering/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

bool IsScreenSpace(const Canvas& c) { return c.renderMode != RenderMode::WorldSpace; }

Canvas* EnabledCanvasOn(const GameObject* go) {
  for (Canvas* c : go->GetComponents<Canvas>())
    if (c->enabled()) return c;
  return nullptr;
}

// No enabled canvas group between the graphic and the top forbids raycasts.
bool GroupsAllowRaycast(const GameObject* go) {
  for (; go; go = go->parent()) {
    bool stop = false;
    for (CanvasGroup* g : go->GetComponents<CanvasGroup>()) {
      if (!g->enabled()) continue;
      if (!g->blocksRaycasts) return false;
      if (g->ignoreParentGroups()) stop = true;
    }
    if (stop) break;
  }
  return true;
}

// Whether p lies inside the convex quad (corners in order around it).
bool InQuad(const std::array<Vector2, 4>& q, const Vector2& p) {
  bool anyNeg = false;
  bool anyPos = false;
  for (size_t i = 0; i < 4; ++i) {
    const Vector2& a = q[i];
    const Vector2& b = q[(i + 1) % 4];
    // The sign tells on which side of the edge from a to b the point lies.
    const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    if (cross < 0) anyNeg = true;
    if (cross > 0) anyPos = true;
  }
  // Inside means the same side of all four edges, whichever way the corners run, and a zero on an
  // edge does not exclude the point. For the square (0,0), (0,10), (10,10), (10,0), the point
  // (5,5) gives only negatives, while (15,5) gives -150 on the first edge and 50 on the third.
  return !(anyNeg && anyPos);
}

}  // namespace

Canvas* GraphicRaycaster::canvas() const { return GetComponent<Canvas>(); }

Camera* GraphicRaycaster::eventCamera() const {
  Canvas* c = canvas();
  if (!c || c->renderMode == RenderMode::ScreenSpaceOverlay) return nullptr;
  GameObject* camObject = c->worldCamera.get();
  Camera* cam = camObject ? camObject->GetComponent<Camera>() : nullptr;
  // Only a world-space canvas falls back to the main camera.
  if (c->renderMode == RenderMode::ScreenSpaceCamera) return cam;
  return cam ? cam : Camera::main();
}

int GraphicRaycaster::sortOrderPriority() const {
  Canvas* c = canvas();
  return c && c->renderMode == RenderMode::ScreenSpaceOverlay ? c->sortingOrder : BaseRaycaster::sortOrderPriority();
}

int GraphicRaycaster::renderOrderPriority() const {
  Canvas* c = canvas();
  if (!c || c->renderMode != RenderMode::ScreenSpaceOverlay) return BaseRaycaster::renderOrderPriority();
  // Canvases later in the hierarchy draw later, on top.
  auto all = FindObjectsOfType<Canvas>();
  Canvas* root = c->rootCanvas();
  auto it = std::find(all.begin(), all.end(), root);
  return static_cast<int>(it - all.begin());
}

std::vector<Graphic*> GraphicRaycaster::CanvasGraphics(Canvas* c) const {
  std::vector<Graphic*> out;
  std::vector<const GameObject*> stack{c->gameObject()};
  while (!stack.empty()) {
    const GameObject* go = stack.back();
    stack.pop_back();
    // Leaves out the whole branch, since its children are not pushed.
    if (!go->activeInHierarchy()) continue;
    if (go != c->gameObject() && EnabledCanvasOn(go)) continue;  // a nested canvas draws its own
    for (Graphic* g : go->GetComponents<Graphic>()) out.push_back(g);
    // Pushed in reverse so that the first child is popped first: a root with children A and B, and
    // A1 under A, is visited as root, A, A1, B.
    for (auto it = go->children().rbegin(); it != go->children().rend(); ++it) stack.push_back(it->get());
  }
  return out;
}

void GraphicRaycaster::Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) {
  Canvas* c = canvas();
  if (!c || !c->isActiveAndEnabled()) return;
  Camera* cam = eventCamera();
  const Vector2 pos = eventData.position;
  if (cam && !cam->pixelRect().Contains(pos)) return;
  const bool screenSpace = IsScreenSpace(*c) && !(c->renderMode == RenderMode::ScreenSpaceCamera && !cam);
  const bool overlay = c->renderMode == RenderMode::ScreenSpaceOverlay || !cam;

  Ray ray;
  Vector3 camForward;
  if (!screenSpace) {
    if (!cam) return;
    ray = cam->ScreenPointToRay(Vector3(pos.x, pos.y, 0.0f));
    camForward = cam->transform()->forward();
  }
  const Vector3 origin = c->rootCanvas()->transform()->position();
  const Vector2 screenCentre(static_cast<float>(Screen::width()) * 0.5f, static_cast<float>(Screen::height()) * 0.5f);

  struct Hit {
    Graphic* graphic;
    int depth;
    float distance;
    Vector3 point;
  };
  std::vector<Hit> hits;
  int depth = 0;
  for (Graphic* g : CanvasGraphics(c)) {
    // Counted before the filters, so depth is the place in drawing order, not among the hits.
    const int d = depth++;
    if (!g->isActiveAndEnabled() || !g->raycastTarget) continue;
    RectTransform* rt = g->rectTransform();
    if (!rt || !GroupsAllowRaycast(g->gameObject())) continue;
    if (screenSpace) {
      std::array<Vector2, 4> quad;
      auto corners = rt->GetWorldCorners();
      // Maps the root canvas's position to the screen centre: on an 800 by 600 screen, a corner
      // 100 right of and 50 above the root lands at (500, 350).
      for (size_t i = 0; i < 4; ++i)
        quad[i] = Vector2(screenCentre.x + corners[i].x - origin.x, screenCentre.y + corners[i].y - origin.y);
      if (!InQuad(quad, pos)) continue;
      const float distance = overlay ? 0.0f : c->planeDistance;
      hits.push_back({g, d, distance, rt->position()});
      continue;
    }
    const Vector3 forward = rt->forward();
    if (ignoreReversedGraphics && Vector3::Dot(camForward, forward) <= 0.0f) continue;
    const float denom = Vector3::Dot(forward, ray.direction);
    // A ray almost parallel to the plane would divide by nearly zero.
    if (std::fabs(denom) < 1e-6f) continue;
    // Solves for where the ray meets the plane: a plane at z 10 facing along z and a ray from the
    // origin along z give 10 / 1 = 10.
    const float distance = Vector3::Dot(forward, rt->position() - ray.origin) / denom;
    if (distance < 0.0f || distance > cam->farClipPlane) continue;
    const Vector3 point = ray.GetPoint(distance);
    const Vector3 local = rt->InverseTransformPoint(point);
    if (!rt->rect().Contains(Vector2(local.x, local.y), true)) continue;
    hits.push_back({g, d, distance, point});
  }
  // Later graphics cover earlier ones, so the highest depth goes first.
  std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) { return a.depth > b.depth; });
  const int sortingOrder = c->rootCanvas()->sortingOrder;
  for (const Hit& h : hits) {
    RaycastResult r;
    r.gameObject = Ref<GameObject>(h.graphic->gameObject());
    r.module = this;
    r.distance = h.distance;
    // The list is not cleared, so numbering goes on from the entries already there.
    r.index = static_cast<float>(results.size());
    r.depth = h.depth;
    r.sortingOrder = sortingOrder;
    r.screenPosition = pos;
    r.worldPosition = h.point;
    r.worldNormal = -h.graphic->transform()->forward();
    results.push_back(r);
  }
}

void GraphicRaycaster::DescribeType(TypeBuilder<GraphicRaycaster>& type) {
  type.Field("ignoreReversedGraphics", &GraphicRaycaster::ignoreReversedGraphics);
}

KIVRA_REGISTER_COMPONENT(GraphicRaycaster, engine::BaseRaycaster) { GraphicRaycaster::DescribeType(type); }

}  // namespace engine

/*
 * Works out what the canvas groups on an object and its ancestors add up to. ForEachApplying
 * climbs from the object and hands each enabled group to a visitor, and the queries differ in what
 * their visitor gathers. Nothing is cached, so a query sees the current values but climbs the
 * chain again.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>
#include <cmath>

namespace engine {

void CanvasGroup::SetAlpha(float alpha) {
    if (std::isnan(alpha)) return;
    alpha_ = std::clamp(alpha, 0.0f, 1.0f);
}

template <class Visit>
void CanvasGroup::ForEachApplying(const SceneObject& object, Visit visit) {
    for (const SceneObject* o = &object; o; o = o->Parent()) {
        for (const CanvasGroup* group : o->GetComponents<CanvasGroup>()) {
            if (!group->Enabled()) continue;
            visit(*group);
            // Tested after the visit, so the group that ignores its parents still counts itself.
            if (group->ignoreParentGroups_) return;
        }
    }
}

float CanvasGroup::EffectiveAlpha(const SceneObject& object) {
    float alpha = 1.0f;
    ForEachApplying(object, [&](const CanvasGroup& g) { alpha *= g.alpha_; });
    return alpha;
}

const CanvasGroup* CanvasGroup::FadingLayer(const SceneObject& object) {
    const CanvasGroup* outermost = nullptr;
    ForEachApplying(object, [&](const CanvasGroup& g) {
        // The walk goes upwards, so the last match is the outermost.
        if (g.alpha_ < 1.0f) outermost = &g;
    });
    return outermost;
}

CanvasGroup::LayerAlpha CanvasGroup::SplitAlpha(const SceneObject& object, const CanvasGroup* layer) {
    LayerAlpha split;
    bool reached = false;
    ForEachApplying(object, [&](const CanvasGroup& g) {
        // Stays true once the layer is met. Alphas 0.5, 0.8 (the layer) and 0.9 going up give
        // inside 0.5 and layer 0.72.
        reached = reached || &g == layer;
        (reached ? split.layer : split.inside) *= g.alpha_;
    });
    return split;
}

bool CanvasGroup::EffectiveInteractable(const SceneObject& object) {
    bool interactable = true;
    ForEachApplying(object, [&](const CanvasGroup& g) { interactable = interactable && g.interactable_; });
    return interactable;
}

bool CanvasGroup::EffectiveBlocksRaycasts(const SceneObject& object) {
    bool blocks = true;
    ForEachApplying(object, [&](const CanvasGroup& g) { blocks = blocks && g.blocksRaycasts_; });
    return blocks;
}

}  // namespace engine

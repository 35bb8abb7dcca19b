#pragma once

#include "engine/core/Component.h"

namespace engine {

/// Fades, locks or lets taps through a whole part of the UI at once. Its values combine with the
/// groups above it (alphas multiply, the flags must all be on) up to and including the first
/// group that ignores its parents. Only enabled groups count.
class CanvasGroup : public Component {
public:
    float Alpha() const { return alpha_; }
    /// Clamped to 0..1; NaN is ignored.
    void SetAlpha(float alpha);
    /// Off: the selectables below cannot be used, though their graphics still catch taps.
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }
    /// Off: the graphics below catch no taps, which then reach whatever lies under them.
    bool BlocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool blocks) { blocksRaycasts_ = blocks; }
    bool IgnoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool ignore) { ignoreParentGroups_ = ignore; }

    /// The combined values for an object (1 / true where no group applies).
    static float EffectiveAlpha(const SceneObject& object);
    /// The group whose fade the graphics of `object` take part in as one picture: the outermost
    /// applying group under full alpha. A group is faded as a whole, so where its graphics overlap
    /// the ones behind do not show through the ones in front. None when every applying group is
    /// opaque.
    static const CanvasGroup* FadingLayer(const SceneObject& object);
    /// EffectiveAlpha in two factors around `layer`, one of the groups applying to `object`:
    /// `inside`, of the groups below it (each graphic of the layer takes it), and `layer`, of
    /// `layer` itself and the groups above it (the layer as a whole takes it). With no layer, all
    /// of it is `inside`.
    struct LayerAlpha {
        float inside = 1.0f;
        float layer = 1.0f;
    };
    static LayerAlpha SplitAlpha(const SceneObject& object, const CanvasGroup* layer);
    static bool EffectiveInteractable(const SceneObject& object);
    static bool EffectiveBlocksRaycasts(const SceneObject& object);

private:
    template <class Visit>
    static void ForEachApplying(const SceneObject& object, Visit visit);

    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace engine

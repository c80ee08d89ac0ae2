#pragma once
// Draws its children only inside the shape its stencil node draws (or, inverted, everywhere
// except inside it). The stencil is not a child: it is drawn in the clipping node's
// coordinates, never shown itself, and follows the clipping node on and off the stage so its
// actions run. Without a stencil the children are drawn unclipped.
#include "engine/core/Node.h"

namespace vf {

class ClippingNode : public Node {
  public:
    ClippingNode();
    static Ref<ClippingNode> create();
    static Ref<ClippingNode> create(const Ref<Node>& stencil);

    void setStencil(const Ref<Node>& stencil);
    void setInverted(bool inverted) { inverted_ = inverted; }
    bool isInverted() const { return inverted_; }
    // Kept for backends that test the stencil's alpha; the draw list carries the stencil's
    // geometry, which counts as covered wherever it draws.

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void cleanup() override;

  protected:
    void visitChildren(DrawList& out, const Affine& world, uint8_t opacity) const override;

  private:
    Ref<Node> stencil_;
    bool inverted_ = false;
};

} // namespace vf

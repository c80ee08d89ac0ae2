/*
 * Records a mask and then the children it limits into the draw list. The stencil is held outside
 * the child list, so each stage callback is passed on to it by hand, and a stencil set while the
 * node is running is brought onto the stage at once.
 */
#include "engine/ui/ClippingNode.h"

namespace vf {

ClippingNode::ClippingNode() {
    drawsOwnChildren_ = true;
}

Ref<ClippingNode> ClippingNode::create() {
    auto n = make<ClippingNode>();
    return n->init() ? n : nullptr;
}

Ref<ClippingNode> ClippingNode::create(const Ref<Node>& stencil) {
    auto n = create();
    if (n) n->setStencil(stencil);
    return n;
}

void ClippingNode::setStencil(const Ref<Node>& stencil) {
    // Setting the same stencil again must not take it off the stage and back on.
    if (stencil_ == stencil) return;
    if (stencil_ && stencil_->isRunning()) stencil_->onExit();
    stencil_ = stencil;
    if (stencil_ && isRunning()) {
        stencil_->onEnter();
        stencil_->onEnterTransitionDidFinish();
    }
}

void ClippingNode::onEnter() {
    Node::onEnter();
    if (stencil_) stencil_->onEnter();
}

void ClippingNode::onEnterTransitionDidFinish() {
    Node::onEnterTransitionDidFinish();
    if (stencil_) stencil_->onEnterTransitionDidFinish();
}

void ClippingNode::onExit() {
    // The stencil leaves first, the reverse of onEnter(), where it enters last.
    if (stencil_) stencil_->onExit();
    Node::onExit();
}

void ClippingNode::cleanup() {
    if (stencil_) stencil_->cleanup();
    Node::cleanup();
}

void ClippingNode::visitChildren(DrawList& out, const Affine& world, uint8_t opacity) const {
    if (!stencil_) {
        Node::visitChildren(out, world, opacity);
        return;
    }
    // The order matters: what is drawn before clipContent() forms the mask, and what follows, up
    // to endClip(), is clipped by it.
    out.beginClip(inverted_);
    // The stencil is a shape, not a picture: a fading clipping node does not fade its mask.
    stencil_->visit(out, world, 255);
    out.clipContent();
    Node::visitChildren(out, world, opacity);
    out.endClip();
}

} // namespace vf

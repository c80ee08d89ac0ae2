/*
 * Creates table rows; create() gives null when init() fails.
 */
#include "engine/ui/TableViewCell.h"

namespace vf {

Ref<TableViewCell> TableViewCell::create() {
    auto c = make<TableViewCell>();
    return c->init() ? c : nullptr;
}

} // namespace vf

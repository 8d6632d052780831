/*
 * Numbers objects from 1 and clears their shared liveness flag in markDestroyed or, at the latest,
 * the destructor.
 */
#include "engine/core/Object.h"

namespace eng {

Object::~Object() {
    if (life_) life_->alive = false;
}

int Object::nextId() {
    static int counter = 0;
    return ++counter;
}

const std::shared_ptr<detail::Life>& Object::lifeToken() const {
    if (!life_) {
        life_ = std::make_shared<detail::Life>();
        // A token first requested after markDestroyed must start dead.
        life_->alive = !destroyed_;
    }
    return life_;
}

void Object::markDestroyed() {
    destroyed_ = true;
    if (life_) life_->alive = false;
}

}  // namespace eng

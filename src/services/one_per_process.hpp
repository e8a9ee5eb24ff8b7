#pragma once

#include "platform/scene/object.hpp"

namespace tv {

/// A service that the whole run shares, such as the advert or the leaderboard controller. The first copy to be
/// created is kept across scene loads and is `Instance()`; a later copy, made when the scene that holds it loads
/// again, destroys its own object and touches nothing of the first.
///
/// `T` derives from `OnePerProcess<T>`. Its own hooks run only on the copy that is kept.
template <class T>
class OnePerProcess : public Component {
public:
    /// None before the first copy is created, and after it is gone.
    static Ref<T> Instance() { return instance_; }

    void OnCreate() final {
        if (instance_) {
            SetEnabled(false);
            object().Destroy();
            return;
        }
        instance_ = static_cast<T*>(this);
        object().KeepAcrossScenes();
        Awake();
    }

protected:
    /// Once, on the copy that is kept.
    virtual void Awake() {}

private:
    static inline Ref<T> instance_;
};

}  // namespace tv

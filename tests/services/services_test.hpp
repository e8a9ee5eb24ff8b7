#pragma once

#include "platform/ui/ui_test.hpp"

namespace tv {

/// A world with a screen and the shared services of the boot scene.
class ServicesTest : public UiTest {
protected:
    /// Hand in any world service that they read before this.
    void MakeServices() {
        Make("extends: ui/services");
        Step();
    }

    /// The screen point of an object below the first live copy of `T`.
    template <class T>
    Vec2 AtIn(std::string_view path) {
        const Ref<T> found = Find<T>();
        EXPECT_TRUE(found) << "nothing shows a " << typeid(T).name();
        return found ? found->object().Child(path)->template Get<Rect>()->ScreenCenter() : Vec2{-1.f};
    }
    template <class T>
    void TapIn(std::string_view path) {
        Tap(AtIn<T>(path));
    }
};

}  // namespace tv

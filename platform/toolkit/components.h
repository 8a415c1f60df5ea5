// Components and their ownership.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace quorvan {

class TComponent;

struct TComponentDeleter {
    void operator()(TComponent* component) const;
};

// A component that no other component owns.
template <class T>
using Owned = std::unique_ptr<T, TComponentDeleter>;

// Components are made by Create or CreateOwned and live on the window thread.
class TComponent {
public:
    TComponent() = default;
    virtual ~TComponent();
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    TComponent* Owner() const { return FOwner; }
    const std::string& Name() const { return FName; }
    void SetName(std::string name) { FName = std::move(name); }

    // Destroys a component made by Create, ahead of its owner.
    void Free();

    // Expires when the component is destroyed.
    std::weak_ptr<const void> Lifetime() const { return FLifetime; }

protected:
    // These run after the constructor and before the destructor, so they may call virtual operations.
    virtual void SetupComponent() {}
    virtual void Destroy(); // frees the owned components, the newest first

private:
    friend struct TComponentDeleter;
    template <class T, class... Arguments>
    friend T* Create(TComponent* owner, Arguments&&... arguments);
    template <class T, class... Arguments>
    friend Owned<T> CreateOwned(Arguments&&... arguments);

    void Adopt(Owned<TComponent> component);

    TComponent* FOwner = nullptr;
    std::string FName;
    std::vector<Owned<TComponent>> FComponents;
    std::shared_ptr<const void> FLifetime = std::make_shared<bool>();
};

// A new component that is set up, and that `owner` frees.
template <class T, class... Arguments>
T* Create(TComponent* owner, Arguments&&... arguments)
{
    auto* component = new T(std::forward<Arguments>(arguments)...);
    owner->Adopt(Owned<TComponent>(component));
    return component;
}

// A new component that is set up, and that the caller owns.
template <class T, class... Arguments>
Owned<T> CreateOwned(Arguments&&... arguments)
{
    Owned<T> component(new T(std::forward<Arguments>(arguments)...));
    static_cast<TComponent&>(*component).SetupComponent();
    return component;
}

} // namespace quorvan

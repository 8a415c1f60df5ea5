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

using TOwnedComponent = std::unique_ptr<TComponent, TComponentDeleter>;

// Components are made by Create and live on the window thread.
class TComponent {
public:
    TComponent() = default;
    virtual ~TComponent();
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    TComponent* Owner() const { return FOwner; }
    const std::string& Name() const { return FName; }
    void SetName(std::string name) { FName = std::move(name); }

    // Destroys the component ahead of its owner.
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

    void Adopt(TOwnedComponent component);

    TComponent* FOwner = nullptr;
    std::string FName;
    std::vector<TOwnedComponent> FComponents;
    std::shared_ptr<const void> FLifetime = std::make_shared<bool>();
};

// A new component that is set up, and that `owner` frees.
template <class T, class... Arguments>
T* Create(TComponent* owner, Arguments&&... arguments)
{
    auto* component = new T(std::forward<Arguments>(arguments)...);
    owner->Adopt(TOwnedComponent(component));
    return component;
}

} // namespace quorvan

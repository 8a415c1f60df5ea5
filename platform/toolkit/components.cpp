#include "platform/toolkit/components.h"

#include <algorithm>

namespace quorvan {

void TComponentDeleter::operator()(TComponent* component) const
{
    component->Destroy();
    delete component;
}

TComponent::~TComponent() = default;

void TComponent::Adopt(TOwnedComponent component)
{
    TComponent& adopted = *FComponents.emplace_back(std::move(component));
    adopted.FOwner = this;
    adopted.SetupComponent();
}

// A component leaves the list before it is destroyed, since its Destroy may free others of the same owner.
void TComponent::Free()
{
    auto& siblings = FOwner->FComponents;
    const auto place = std::ranges::find(siblings, this, &TOwnedComponent::get);
    if (place == siblings.end())
        return;
    const TOwnedComponent self = std::move(*place);
    siblings.erase(place);
}

void TComponent::Destroy()
{
    while (!FComponents.empty())
        FComponents.back()->Free();
}

} // namespace quorvan

/*
 * Names the question popup's window; its IPopUp role is what makes MenuKeyHandler send a back
 * request while it is on top.
 */
#pragma once

#include <simpleui/WindowBase.h>
#include <simpleui/WindowRoles.h>

#include <string>

namespace doorzone {

// The yes/no question popup.
class ConsentWindow : public SimpleUi::WindowBase, public SimpleUi::IPopUp {
  public:
    std::string Name() const override { return "ConsentPopUp"; }

  protected:
    void AddControllers() override;
};

}  // namespace doorzone

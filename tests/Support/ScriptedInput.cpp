#include "ScriptedInput.h"

ScriptedInput::ScriptedInput() : Previous(Vantor::Input::SetInstance(this)) {}

ScriptedInput::~ScriptedInput()
{
    Vantor::Input::SetInstance(Previous);
}

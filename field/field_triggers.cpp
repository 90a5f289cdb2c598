// The field's triggers that request game modes (being written).

#include "field/field.h"

void CField::CheckTriggers() {}
void CField::CheckStepEvent() {}
void CField::CheckBlockExit() {}
void CField::CheckMenuKey() {}
void CField::StartTalk(CChara* /*other*/) {}

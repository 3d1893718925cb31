#pragma once
// The base of the query windows: a TF_Single_Form5 that its descendants fill
// with their parameters and results.

#include "framework/TF_Single_Form5.h"

class TF_Consult_Form5 : public TF_Single_Form5 {
public:
    using TF_Single_Form5::TF_Single_Form5;
};

/*
 * Each ClassChoice setter first calls Clear, which invalidates classValue and classFile, drops the
 * PI file sequence and records the new element name. The setter then stores the new value, so only
 * one alternative is ever held.
 */
#include "batch/schema/ParametersComplexType.h"

namespace vld {

void ClassChoice::Clear(const char* selected) {
    classValue_.SetIsValid(false);
    piFile_.reset();
    classFile_.SetIsValid(false);
    selected_ = selected;
}

void ClassChoice::SetClassValue(float value) {
    Clear("classValue");
    classValue_.Set(value);
}

void ClassChoice::SetClassPiFile(ClassPiFileSequence sequence) {
    Clear("classPiFile");
    piFile_ = std::move(sequence);
}

void ClassChoice::SetClassFile(std::string file) {
    Clear("classFile");
    classFile_.Set(std::move(file));
}

}  // namespace vld

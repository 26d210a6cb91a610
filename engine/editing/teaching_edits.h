#pragma once

// The edit keys of a scene's teaching content: its statement and solution, exercise, lesson and
// solution checks.

#include "base/result.h"
#include "editing/edit_context.h"

#include <rapidjson/document.h>

namespace vt::editing {

/// Applies `removeExercise`, `removeLesson`, `problem`, `solution`, `exercise`, `lesson` and
/// `checks`. The records come as JSON text (or as the object itself) and are read with the
/// document's own readers, so a record of the wrong shape fails with the decoder's description.
/// Lesson steps without an `id` get a new one, and a lesson without steps removes the lesson.
/// Checks fail with "Δώσε αναμενόμενη τιμή και ανοχή." without a finite expected value and a
/// tolerance of zero or more, with the formula's refusal, and with "Ένας έλεγχος χωρίς χρόνο
/// διαβάζεται εκεί που σταματά η σκηνή: δώσε συνθήκη τέλους ή χρόνο." for a check without a
/// time in a scene without a stop condition; an empty list removes them.
Status apply_teaching_edits(const rapidjson::Value& request, EditContext& context);

} // namespace vt::editing

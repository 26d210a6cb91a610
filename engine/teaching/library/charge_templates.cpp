/*
 * Builds three scenes with charged bodies and the worksheet that goes with the first. Each builder
 * fills a SceneBuilder with bodies, labels, meters and a graph, sets charges through the id that
 * add() returns, and hands the scene over with take(). The TemplateContent constants pair a
 * builder with its English and Greek text and a closing condition string. Meters and conditions
 * find bodies by their names in square brackets, so a renamed body must be renamed in those
 * formulas too. Numbers such as k·Q·q stand written out in formulas and texts and have to follow
 * any change of the charges.
 */
#include "teaching/library/charge_templates.h"

#include "teaching/library/scene_builder.h"
#include "teaching/library/step_builder.h"

#include <cmath>
#include <numbers>

namespace vt::teaching::charges {

namespace {

using doc::ControlProperty;
using doc::Statistic;

// Adds a meter that reads a formula instead of a body's quantity. An empty `when` leaves it
// without a condition; the meter for the force at 60 cm is the one here that passes one.
void formula_meter(SceneBuilder& s, std::string_view label, std::string_view formula,
                   std::string_view unit, std::string_view when = {}) {
    s.add(Meter{.quantity = "Formula",
                .formula = formula,
                .label = label,
                .unit = unit,
                .condition = when});
}

// Seen from above, on a smooth table: charges act, weight plays no part.
void top_view(SceneBuilder& s) {
    // With gravity at zero the x-y plane serves as the table top, and a body has no weight that
    // would pull it along y.
    s.scene().world_settings.gravity = {0, 0};
}

// A charged sphere held in place by an insulating stand.
doc::UniqueID fixed_sphere(SceneBuilder& s, const Ball& ball, float charge) {
    // The body has to be added first, since its type and charge are set on the stored body through
    // the id. Being static, it does not move under the push of the other charges, so distances can
    // be measured from it.
    auto id = s.add(ball);
    s.body(id).type = doc::BodyType::Static;
    s.body(id).charge = charge;
    return id;
}

// ---------------------------------------------------------------------------------------------
// Coulomb's Law

// Q = 2 μC held fixed, q = 1 μC on a 0.5 kg sphere 30 cm away: F = k·Q·q/r² ≈ 0.2 N at the
// start. Energy gives the speed at 1.2 m: ½·m·υ² = k·Q·q·(1/0.3 − 1/1.2), υ ≈ 0.42 m/s.
constexpr float coulomb_start = 0.3f;

// With k = 9·10⁹ the product k·Q·q is 0.018 N·m², which gives 0.018 / 0.3² = 0.2 N at the start
// and 0.018 / 0.6² = 0.05 N at twice the distance. The texts, the exercise and the worksheet all
// quote these values, so a change of charge, mass or starting distance has to be carried through
// them as well.
TemplateScene build_coulombs_law(const TranslationTable& t) {
    SceneBuilder s(t, "Coulomb's Law");
    s.about("A charged sphere is pushed away by a fixed charged sphere.",
            "The electric force is proportional to the charges and falls with the square of the "
            "distance: F = k·q₁·q₂ / r².");
    top_view(s);
    // The returned id is not kept: the meters reach this sphere by its name, and no vector, graph
    // or control needs it. The charge is in coulombs, so 2e-6f is the 2 μC of the label.
    fixed_sphere(s,
                 Ball{.name = "Sphere A",
                      .at = {0, 0},
                      .radius = 0.06f,
                      .mass = 0.5f,
                      .color = colors::red,
                      .elasticity = 0,
                      .friction = 0},
                 2e-6f);
    // Sphere A stands at the origin, so this x is the distance between the centres. It is well
    // above the 0.11 m at which the two spheres would touch.
    auto b = s.add(Ball{.name = "Sphere B",
                        .at = {coulomb_start, 0},
                        .radius = 0.05f,
                        .mass = 0.5f,
                        .color = colors::orange,
                        .elasticity = 0,
                        .friction = 0});
    // Charge and vectors are set after add(), on the body that the id names. The positive sign
    // matters: with a negative charge the sphere would be drawn in and would not reach the 1.2 m
    // the exercise asks about.
    s.body(b).charge = 1e-6f;
    s.body(b).vectors = doc::BodyVectors{.velocity = true};
    s.add(Label{.text = "Seen from above. Sphere A is held fixed: +2 μC", .at = {0.5f, 0.35f}});
    s.add(Label{.text = "Sphere B: +1 μC, 500 g", .at = {0.5f, 0.25f}});
    // Both centres lie on the x axis and the push acts along it, so the difference of the x values
    // is the whole distance. Sphere B is on the right, which keeps it positive.
    formula_meter(s, "Distance between the spheres", "[Sphere B].x - [Sphere A].x", "m");
    // The force is read from the motion as m·|a|. That equals the electric force because nothing
    // else pushes Sphere B: there is no gravity and the spheres do not touch. It therefore follows
    // the charge slider with no constant to adjust.
    formula_meter(s, "Electric force", "[Sphere B].m * abs([Sphere B].ax)", "N");
    // The same formula as above with a condition on the distance. With the charges as built it
    // shows 0.05 N, a quarter of the starting force.
    formula_meter(s, "Force at 60 cm", "[Sphere B].m * abs([Sphere B].ax)", "N",
                  "[Sphere B].x - [Sphere A].x >= 0.6");
    s.add(Meter{.body = b, .quantity = "Speed", .label = "Speed of Sphere B", .unit = "m/s"});
    s.add(Control{.target = b,
                  .property = ControlProperty::Charge,
                  .minimum = 0.2f,
                  .maximum = 3,
                  .label = "Charge of Sphere B"});
    // The final speed answers the question as long as the run ends at 1.2 m, which is the distance
    // in the condition at the end of coulombs_law. The two must be changed together.
    s.exercise({.question = "How fast does Sphere B move when it is 1.2 m from Sphere A?",
                .body = b,
                .quantity = "Speed",
                .statistic = Statistic::Final,
                .unit = "m/s",
                .explanation = "The electric potential energy k·Q·q/r turns into kinetic energy: "
                               "½·m·υ² = 9·10⁹·2·10⁻⁶·10⁻⁶·(1/0.3 − 1/1.2) = 0.045 J, so "
                               "υ = √(2·0.045/0.5) ≈ 0.42 m/s."});
    s.graph("Time", {{b, "Acc X"}});
    // The view is centred at 0.6 m, halfway between Sphere A at 0 and the 1.2 m mark, so both ends
    // of the motion are in sight.
    s.centre_view({0.6f, 0});
    s.scene().view_settings.viewport_zoom = 3;
    return s.take();
}

// ---------------------------------------------------------------------------------------------
// Electric Dipole

// A free dipole (±0.5 μC, 20 cm apart on a light rod) beside a fixed +0.5 μC charge, seen from
// above. The pushes on its ends cancel along the line to the charge but turn it, negative end
// first; once it faces the charge, the nearer negative end wins and the dipole is drawn in.
TemplateScene build_electric_dipole(const TranslationTable& t) {
    // At the start both ends are √(0.6² + 0.1²) = 0.608 m from Q and feel about 0.0061 N each. The
    // x parts are equal and opposite, so they turn the dipole without moving it along x; the y
    // parts both point up and add to about 0.002 N.
    SceneBuilder s(t, "Electric Dipole");
    s.about("A dipole, a positive and a negative charge on a rod, beside a fixed charge.",
            "In the field of a charge a dipole turns to line up with the field and is then pulled "
            "towards the charge.");
    top_view(s);
    fixed_sphere(s,
                 Ball{.name = "Charge Q",
                      .at = {0, 0},
                      .radius = 0.06f,
                      .mass = 0.5f,
                      .color = colors::red,
                      .elasticity = 0,
                      .friction = 0},
                 0.5e-6f);
    // The two ends share x = 0.6 and lie 0.1 m above and below the axis. This puts the dipole
    // square to the line to Q, where the turning effect is strong and the pull along the line is
    // still zero.
    auto plus = s.add(Ball{.name = "Plus End",
                           .at = {0.6f, 0.1f},
                           .radius = 0.035f,
                           .mass = 0.05f,
                           .color = colors::orange,
                           .elasticity = 0,
                           .friction = 0});
    auto minus = s.add(Ball{.name = "Minus End",
                            .at = {0.6f, -0.1f},
                            .radius = 0.035f,
                            .mass = 0.05f,
                            .color = colors::blue,
                            .elasticity = 0,
                            .friction = 0});
    // The charges must stay equal and opposite: with a net charge the body would be pushed or
    // pulled as a whole from the first moment, and the turn would no longer come first.
    s.body(plus).charge = 0.5e-6f;
    s.body(minus).charge = -0.5e-6f;
    s.body(plus).vectors = doc::BodyVectors{.velocity = true};
    s.body(minus).vectors = doc::BodyVectors{.velocity = true};
    // The rod's ends repeat the centres of the two balls, so its length is the 20 cm of the label.
    // Moving a ball means changing its point here too.
    s.rod(Line{.name = "Dipole Rod", .a = {plus, {0.6f, 0.1f}}, .b = {minus, {0.6f, -0.1f}}});
    s.add(Label{.text = "Seen from above. Charge Q is held fixed: +0.5 μC", .at = {0.3f, 0.4f}});
    s.add(Label{.text = "Dipole: +0.5 μC and −0.5 μC, 20 cm apart", .at = {0.3f, 0.3f}});
    // The distance is taken from the midpoint of the two ends, which is also the centre of mass of
    // the balls as they have equal masses. At the start it is √(0.6² + 0²) = 0.6 m.
    formula_meter(s, "Distance of the dipole from Q",
                  "sqrt((([Plus End].x + [Minus End].x) / 2 - [Charge Q].x)^2 + "
                  "(([Plus End].y + [Minus End].y) / 2 - [Charge Q].y)^2)",
                  "m");
    // The x difference comes first in atan2, so the angle is measured from the vertical: 0° at the
    // start, with the positive end straight above. When the negative end faces Q the differences
    // are 0.2 and 0, which gives 90°. The factor 57.2958 is 180/π.
    formula_meter(s, "Turn of the dipole",
                  "57.2958 * atan2([Plus End].x - [Minus End].x, [Plus End].y - [Minus End].y)",
                  "°");
    // 0.002247 is k·Q·q for two charges of 0.5 μC with k = 8.99·10⁹. The force comes from the
    // distance and not from m·a, since the rod also pulls on each end and the acceleration would
    // show the sum. The constant does not follow a change of the charges.
    formula_meter(s, "Force on the positive end",
                  "0.002247 / (([Plus End].x - [Charge Q].x)^2 + "
                  "([Plus End].y - [Charge Q].y)^2)",
                  "N");
    formula_meter(s, "Force on the negative end",
                  "0.002247 / (([Minus End].x - [Charge Q].x)^2 "
                  "+ ([Minus End].y - [Charge Q].y)^2)",
                  "N");
    // Both curves start at 0.6 m. They part as the dipole turns, so the graph shows the turn and
    // the approach together.
    s.graph("Time", {{plus, "Pos X"}, {minus, "Pos X"}});
    s.centre_view({0.3f, 0});
    s.scene().view_settings.viewport_zoom = 3;
    return s.take();
}

// ---------------------------------------------------------------------------------------------
// Charged Pendulums

// Two 10 g balls with 1 μC each on 1 m threads from one hook. At rest each thread leans by θ with
// tan θ = F / (m·g), F = k·q² / (2·L·sin θ)²: sin²θ·tan θ = k·q² / (4·m·g) ≈ 0.0229, θ ≈ 16°,
// the balls about 0.56 m apart. A little air damping lets them settle within the run.
constexpr float pendulum_hook_y = 2.2f;
// The length enters the starting positions, while the solution text and the 1 m label state it on
// their own.
constexpr float pendulum_length = 1;

// The scene is symmetric about x = 0: the hook is centred there and the balls have equal mass,
// charge and damping. The answer depends on this, because the right ball's x is then half the
// distance between the balls.
TemplateScene build_charged_pendulums(const TranslationTable& t) {
    SceneBuilder s(t, "Charged Pendulums");
    s.about("Two balls with equal charges hang on threads from one hook and push each other "
            "apart.",
            "At rest the electric force, the weight and the pull of the thread balance: "
            "tan θ = F / (m·g).");
    // The underside of the ceiling is at the hook's height, so the threads start on its surface.
    auto hook =
        s.add(Ceiling{.name = "Hook", .bottom = pendulum_hook_y, .from = -0.3f, .to = 0.3f});
    // The threads start 8° from the vertical, about half the angle at rest. That puts the balls at
    // x = ±0.139 m, 0.278 m apart, where they push with about 0.12 N, far more than is needed to
    // hold 8°. They therefore swing outwards when the run starts.
    const float angle = 8 * std::numbers::pi_v<float> / 180;
    const float dx = pendulum_length * std::sin(angle);
    const float y = pendulum_hook_y - pendulum_length * std::cos(angle);
    auto left = s.add(Ball{.name = "Left Ball",
                           .at = {-dx, y},
                           .radius = 0.04f,
                           .mass = 0.01f,
                           .color = colors::red,
                           .elasticity = 0,
                           .friction = 0});
    auto right = s.add(Ball{.name = "Right Ball",
                            .at = {dx, y},
                            .radius = 0.04f,
                            .mass = 0.01f,
                            .color = colors::orange,
                            .elasticity = 0,
                            .friction = 0});
    // Both balls get the same charge and damping in one loop, which keeps the two sides mirror
    // images. The damping takes the swing out so that the final position is close to the one at
    // rest.
    for (const auto& id : {left, right}) {
        s.body(id).charge = 1e-6f;
        s.body(id).linear_damping = 0.8f;
    }
    // Both threads begin at the same point of the hook and end at the centre of a ball, so their
    // length is pendulum_length by the sine and cosine above.
    s.rope(Line{.name = "Thread 1", .a = {hook, {0, pendulum_hook_y}}, .b = {left, {-dx, y}}});
    s.rope(Line{.name = "Thread 2", .a = {hook, {0, pendulum_hook_y}}, .b = {right, {dx, y}}});
    s.add(Label{.text = "Each ball: 10 g, +1 μC, on a 1 m thread", .at = {0, 2.5f}});
    formula_meter(s, "Distance between the balls", "[Right Ball].x - [Left Ball].x", "m");
    // The hook is at x = 0, so the ball's x is the horizontal side and 2.2 less its height the
    // vertical side: 8° at the start, about 16° at rest. The 2.2 repeats pendulum_hook_y as text
    // and has to be changed with it.
    formula_meter(s, "Angle of a thread", "57.2958 * atan2([Right Ball].x, 2.2 - [Right Ball].y)",
                  "°");
    // 0.00899 is k·q² for two charges of 1 μC. At 0.56 m it gives about 0.029 N, which agrees with
    // m·g·tan 16° for a ball of 10 g.
    formula_meter(s, "Electric force", "0.00899 / ([Right Ball].x - [Left Ball].x)^2", "N");
    s.add(Meter{.body = right, .quantity = "Speed", .label = "Speed", .unit = "m/s"});
    // The balance has no simple closed solution, so the explanation tries angles. Because the hook
    // is at x = 0, the final x of the ball is L·sin θ and needs no offset.
    s.exercise({.question = "How far from the middle does the right ball settle?",
                .body = right,
                .quantity = "Pos X",
                .statistic = Statistic::Final,
                .unit = "m",
                .tolerance = 0.05,
                .explanation = "At rest tan θ = F / (m·g) with F = k·q² / (2·L·sin θ)². Trying "
                               "angles gives θ ≈ 16°, so x = L·sin θ ≈ 1 m · 0.28 = 0.28 m."});
    s.graph("Time", {{right, "Pos X"}});
    // The answer is read at the end of the run, so the run has to be long enough for the damping
    // to bring the balls to rest.
    s.max_duration(15);
    s.centre_view({0, 1.6f});
    s.scene().view_settings.viewport_zoom = 2;
    return s.take();
}

} // namespace

// The parts are the builder, the English text, the Greek text and a condition on the distance. The
// condition uses the 1.2 m that the exercise, the last suggestion and the worksheet ask about.
// Both texts name "Sphere B" as the learner sees it, so a renamed body changes them too.
const TemplateContent coulombs_law{
    build_coulombs_law,
    R"(### What we will see
Seen from above: a small charged sphere lies 30 cm from a charged sphere that is held fixed. Both charges are positive, so the free sphere is pushed away, hard at first and then more and more gently.

### Look for
- The force meter: about 0.2 N at the start.
- The meter held at 60 cm: twice the distance, a quarter of the force.
- The speed keeps growing, but more and more slowly.

### Try this
- Work out the force at the start with F = k·q₁·q₂ / r², then check the meter.
- Double the charge of Sphere B with the slider: what happens to the force?
- Predict the speed of Sphere B when it is 1.2 m away.

### In everyday life
A balloon rubbed on a jumper pushes away another rubbed balloon; dust sticks to a charged television screen. Electric forces hold atoms and molecules together.)",
    R"(### Τι θα δούμε
Από ψηλά: μια μικρή φορτισμένη σφαίρα βρίσκεται 30 cm από μια φορτισμένη σφαίρα που μένει ακίνητη. Και τα δύο φορτία είναι θετικά, οπότε η ελεύθερη σφαίρα απωθείται, δυνατά στην αρχή και μετά όλο και πιο ήπια.

### Τι να προσέξουμε
- Το όργανο της δύναμης: περίπου 0,2 N στην αρχή.
- Το όργανο που κρατά την τιμή στα 60 cm: διπλάσια απόσταση, τέσσερις φορές μικρότερη δύναμη.
- Η ταχύτητα συνεχώς μεγαλώνει, αλλά όλο και πιο αργά.

### Δοκίμασε
- Υπολόγισε τη δύναμη στην αρχή με τον τύπο F = k·q₁·q₂ / r² και μετά έλεγξε το όργανο.
- Διπλασίασε το φορτίο της Σφαίρας Β με τον ρυθμιστή: τι παθαίνει η δύναμη;
- Πρόβλεψε την ταχύτητα της Σφαίρας Β όταν απέχει 1,2 m.

### Στην καθημερινή ζωή
Ένα μπαλόνι τριμμένο σε μάλλινο πουλόβερ απωθεί ένα άλλο τριμμένο μπαλόνι· η σκόνη κολλά σε μια φορτισμένη οθόνη. Οι ηλεκτρικές δυνάμεις κρατούν ενωμένα τα άτομα και τα μόρια.)",
    "[Sphere B].x - [Sphere A].x >= 1.2",
};

// The condition compares squared distances and so needs no root: 0.03 m² is a distance of about
// 0.17 m between the negative end and Q. That is still more than the 0.095 m at which the two
// would touch, so it is met before they collide.
const TemplateContent electric_dipole{
    build_electric_dipole,
    R"(### What we will see
Seen from above: a dipole, a positive and a negative charge at the ends of a light rod, lies beside a fixed positive charge Q. The dipole first turns, its negative end towards Q, and then it is pulled towards Q.

### Look for
- The turn of the dipole: it swings round towards the charge, past it and back, like a compass needle.
- The two force meters: the negative end, nearer to Q, is pulled harder than the positive end is pushed.
- The distance of the dipole from Q: it shrinks once the dipole has turned.

### Try this
- Explain why the dipole turns even though its two charges are equal and opposite.
- Why is the dipole pulled in, once it has turned?
- What would happen if Q were negative?

### In everyday life
A water molecule is a dipole: that is why a thin stream of water bends towards a charged comb, and why a rubbed balloon sticks to a wall.)",
    R"(### Τι θα δούμε
Από ψηλά: ένα δίπολο, ένα θετικό και ένα αρνητικό φορτίο στις άκρες μιας ελαφριάς ράβδου, βρίσκεται δίπλα σε ένα ακίνητο θετικό φορτίο Q. Το δίπολο πρώτα στρέφεται, με το αρνητικό άκρο προς το Q, και μετά έλκεται προς το Q.

### Τι να προσέξουμε
- Τη στροφή του δίπολου: γυρίζει προς το φορτίο, το ξεπερνά και επιστρέφει, σαν βελόνα πυξίδας.
- Τα δύο όργανα της δύναμης: το αρνητικό άκρο, που είναι πιο κοντά στο Q, έλκεται πιο δυνατά απ' όσο απωθείται το θετικό.
- Την απόσταση του δίπολου από το Q: μικραίνει μόλις στραφεί το δίπολο.

### Δοκίμασε
- Εξήγησε γιατί στρέφεται το δίπολο, αν και τα δύο φορτία του είναι ίσα και αντίθετα.
- Γιατί έλκεται το δίπολο, αφού στραφεί;
- Τι θα γινόταν αν το Q ήταν αρνητικό;

### Στην καθημερινή ζωή
Το μόριο του νερού είναι δίπολο: γι' αυτό μια λεπτή φλέβα νερού λυγίζει προς μια φορτισμένη χτένα και ένα τριμμένο μπαλόνι κολλά στον τοίχο.)",
    "([Minus End].x - [Charge Q].x)^2 + ([Minus End].y - [Charge Q].y)^2 <= 0.03",
};

// The 16° in both texts comes from the balance worked out above the builder. A change of mass,
// charge or thread length moves it, and the texts have to follow.
const TemplateContent charged_pendulums{
    build_charged_pendulums,
    R"(### What we will see
Two small balls with the same charge hang on threads from one hook. They push each other apart, swing for a while and settle with the threads at an angle.

### Look for
- The angle of a thread when the balls come to rest: about 16°.
- The distance between the balls at rest.
- The electric force at rest: it balances the weight through the thread's pull.

### Try this
- Draw the three forces on one ball at rest: weight, thread, electric force.
- Why do both threads lean by the same angle? What would happen if one ball were heavier?
- Predict where the right ball settles.

### In everyday life
The leaves of an electroscope spread apart in the same way when it is charged; charged hairs stand apart from each other.)",
    R"(### Τι θα δούμε
Δύο μικρές μπάλες με το ίδιο φορτίο κρέμονται με νήματα από ένα άγκιστρο. Απωθούνται, αιωρούνται για λίγο και ισορροπούν με τα νήματα σε κάποια γωνία.

### Τι να προσέξουμε
- Τη γωνία ενός νήματος όταν οι μπάλες ηρεμήσουν: περίπου 16°.
- Την απόσταση των μπαλών στην ισορροπία.
- Την ηλεκτρική δύναμη στην ισορροπία: εξισορροπεί το βάρος μέσω της τάσης του νήματος.

### Δοκίμασε
- Σχεδίασε τις τρεις δυνάμεις σε μια μπάλα που ισορροπεί: βάρος, τάση του νήματος, ηλεκτρική δύναμη.
- Γιατί γέρνουν και τα δύο νήματα κατά την ίδια γωνία; Σκέψου τι θα γινόταν αν η μία μπάλα ήταν βαρύτερη.
- Πρόβλεψε πού θα ισορροπήσει η δεξιά μπάλα.

### Στην καθημερινή ζωή
Με τον ίδιο τρόπο ανοίγουν τα φύλλα ενός ηλεκτροσκοπίου όταν φορτιστεί· τα φορτισμένα μαλλιά απομακρύνονται μεταξύ τους.)",
    "",
};

// The steps go from watching to calculating to a prediction checked by a run. Indexes of right
// options count from 0, so 1 means "repel each other" and "twice as large". The number steps carry
// their answers, 0.2 N and 0.05 N, while the measured step names a body, a quantity and a
// statistic instead.
std::vector<doc::LessonStep> charges_push_and_pull_steps(const doc::SceneModel& scene,
                                                         const TranslationTable& table) {
    // "Sphere B" is the name given in build_coulombs_law, so the worksheet fits a scene made from
    // that template. The chain must end with take(), which yields the steps.
    return StepBuilder(scene, table)
        .read("Sphere A is held fixed; Sphere B is free. Both are positive. Press Run and watch "
              "Sphere B.")
        .choice("Look at how Sphere B moves.", "The two spheres…",
                {"attract each other", "repel each other", "do not act on each other"}, 1,
                "Like charges repel, so Sphere B is pushed away.")
        .number("Coulomb's law: F = k·q₁·q₂ / r², with k = 9·10⁹ N·m²/C².",
                "How large is the force on Sphere B at the start, 30 cm from Sphere A?", 0.2, "N",
                "F = 9·10⁹ · 2·10⁻⁶ · 1·10⁻⁶ / 0.3² = 0.2 N.")
        .number("The distance doubles, to 60 cm.", "How large is the force then?", 0.05, "N",
                "Twice the distance gives a force 2² = 4 times smaller: 0.2 N / 4 = 0.05 N.")
        .choice("Think about the charges.",
                "If the charge of Sphere B were twice as large, the force would be…",
                {"the same", "twice as large", "four times as large"}, 1,
                "The force is proportional to each charge.")
        .measured("Make a prediction and check it with the run.",
                  {.question = "How fast does Sphere B move when it is 1.2 m from Sphere A?",
                   .body = "Sphere B",
                   .quantity = "Speed",
                   .statistic = Statistic::Final,
                   .unit = "m/s",
                   .explanation = "The energy k·Q·q·(1/0.3 − 1/1.2) = 0.045 J becomes kinetic: "
                                  "υ = √(2·0.045/0.5) ≈ 0.42 m/s."})
        .take();
}

} // namespace vt::teaching::charges

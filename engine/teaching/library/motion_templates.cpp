/*
 * Builds the falling and throwing experiments and the worksheets that start from them. Each
 * builder fills a SceneBuilder with a floor, then bodies, and passes the handles that add()
 * returns to the meters, graphs and exercise before take() hands over the scene. The
 * TemplateContent constants join a builder to its English text, its Greek text and a stop
 * condition, while the step functions chain worksheet steps through a StepBuilder. Stop conditions
 * and measured steps reach a body by its name, not by its handle, so a renamed body must be
 * renamed there too. Heights, speeds and times are repeated in scenes, explanations, texts and
 * conditions, and have to be changed together.
 */
#include "teaching/library/motion_templates.h"

#include "teaching/library/scene_builder.h"
#include "teaching/library/step_builder.h"

namespace vt::teaching::motion {

namespace {

using doc::Statistic;

// A basketball-sized ball dropped so that its lowest point starts 5 m above the ground; its
// centre falls 5 m, so it lands at √(2·9.81·5) ≈ 9.9 m/s after √(10/9.81) ≈ 1.01 s.
TemplateScene build_ball_drop(const TranslationTable& t) {
    // The builder collects everything added below, and take() hands the finished scene to the
    // caller, so it has to be the last call. The same pattern holds for the other builders here.
    SceneBuilder s(t, "Ball Drop");
    s.about("A ball falls from 5 m and bounces on the ground.",
            "In free fall the speed grows by about 9.8 m/s every second.");
    s.add(Floor{.from = -5, .to = 5});
    // The centre starts one radius above the 5 m mark, at 5 + 0.25 = 5.25 m, and touches the
    // ground at 0.25 m, so it falls exactly 5 m. A change of radius needs a new start height, or
    // the 5 m in the explanation and in both worksheets no longer fits. No name is set here, yet
    // the stop condition and the worksheets call this body Ball.
    auto ball = s.add(Ball{.at = {0, 5.25f}, .radius = 0.25f, .mass = 0.6f, .elasticity = 0.6f});
    s.add(Meter{.body = ball, .quantity = "Speed", .label = "Speed", .unit = "m/s"});
    s.add(Meter{.body = ball, .quantity = "Pos Y", .label = "Height", .unit = "m"});
    // This meter has no body: its value comes from the formula, here just the simulation time t.
    s.add(Meter{.quantity = "Formula", .formula = "t", .label = "Time", .unit = "s"});
    // During the fall this curve is a straight line from 0 down to about -9.9 m/s. The velocity
    // and acceleration worksheet asks for its shape and slope, so it needs this graph to stay in
    // the scene.
    s.graph("Time", {{ball, "Vel Y"}});
    // The maximum over the run picks out the impact, because the speed grows until then and an
    // elasticity of 0.6 sends the ball back up more slowly. The final value would not do: the run
    // goes on after the bounce, so it would give a speed on the way up.
    s.exercise({.question = "How fast is the ball moving just before it hits the ground?",
                .body = ball,
                .quantity = "Speed",
                .statistic = Statistic::Maximum,
                .unit = "m/s",
                .explanation = "Its centre falls 5 m, so v = √(2·g·h) = √(2·9.81·5) ≈ 9.9 m/s."});
    s.centre_view({0, 2.8f});
    return s.take();
}

// Launched at 45° with 8 m/s from the ground: it rises 1.63 m, flies 1.15 s and lands 6.5 m
// away (v²/g).
TemplateScene build_projectile(const TranslationTable& t) {
    SceneBuilder s(t, "Projectile");
    s.about("A ball launched at 45° with 8 m/s flies in a parabola.",
            "The horizontal and the vertical motion go on independently.");
    s.add(Floor{.from = -6, .to = 9});
    // Both velocity parts are 8 · cos 45° ≈ 5.657 m/s, so a new launch speed or angle means
    // changing both. The centre starts at one radius, 0.2 m, so launch and landing are at the same
    // level and the range is v²/g = 64/9.81 ≈ 6.5 m, from x = -4 to about 2.5, well inside the
    // floor. With zero elasticity the ball should not hop on after it lands.
    auto ball = s.add(Ball{.name = "Projectile",
                           .at = {-4, 0.2f},
                           .radius = 0.2f,
                           .mass = 0.4f,
                           .color = colors::orange,
                           .velocity = {5.657f, 5.657f},
                           .elasticity = 0,
                           .friction = 0.6f});
    // The handle from add() gives access to the stored body, so drawing options can be set after
    // it has been added. The whole struct is replaced: members not named here take their default
    // values.
    s.body(ball).vectors = doc::BodyVectors{.velocity = true, .path = true};
    s.add(Meter{.body = ball, .quantity = "Vel X", .label = "Horizontal velocity", .unit = "m/s"});
    s.add(Meter{.body = ball, .quantity = "Vel Y", .label = "Vertical velocity", .unit = "m/s"});
    s.add(Meter{.body = ball, .quantity = "Pos Y", .label = "Height", .unit = "m"});
    // At 45° both curves start at the same value, 5.66 m/s. The horizontal one stays level while
    // the vertical one falls in a straight line, crosses zero at 5.657/9.81 ≈ 0.58 s and ends near
    // -5.66 m/s.
    s.graph("Time", {{ball, "Vel X"}, {ball, "Vel Y"}});
    // Pos Y is the height of the centre, not the rise since launch, so the measured maximum
    // includes the 0.2 m of the start: 1.63 + 0.2 = 1.83 m. The explanation adds that part for the
    // same reason.
    s.exercise({.question = "How high does the centre of the projectile rise above the ground?",
                .body = ball,
                .quantity = "Pos Y",
                .statistic = Statistic::Maximum,
                .unit = "m",
                .explanation = "It rises while its vertical velocity of 5.66 m/s lasts: "
                               "h = v²/(2·g) = 5.66²/(2·9.81) ≈ 1.63 m, plus the 0.2 m it "
                               "started at: about 1.83 m."});
    s.centre_view({0.5f, 2});
    return s.take();
}

// Both leave a 4.85 m ledge at the same moment, one with 3 m/s sideways; both land after
// √(2·4.85/9.81) ≈ 0.99 s, the thrown one 2.98 m further on.
TemplateScene build_drop_and_throw(const TranslationTable& t) {
    SceneBuilder s(t, "Drop and Throw");
    s.about("One ball is dropped and another thrown sideways from the same height.",
            "The horizontal speed does not change how fast a body falls.");
    s.add(Floor{.from = -6, .to = 6});
    // The ledge spans x = -3.2 to -2.2 and its top is at 2.425 + 4.85/2 = 4.85 m, level with the
    // lowest points of the two balls. It is fixed, so it stays up without support.
    s.add(Box{.name = "Ledge",
              .at = {-2.7f, 2.425f},
              .width = 1,
              .height = 4.85f,
              .color = colors::grey,
              .fixed = true});
    // The left side of this ball is at -2 - 0.15 = -2.15, which leaves 5 cm to the ledge at -2.2.
    // The gap lets it fall freely from the first moment; if it touched the ledge, friction could
    // slow it and the two heights would no longer agree.
    auto dropped = s.add(Ball{.name = "Dropped",
                              .at = {-2, 5},
                              .radius = 0.15f,
                              .mass = 0.3f,
                              .color = colors::blue,
                              .elasticity = 0,
                              .friction = 0.6f});
    // Its left side is at -1.75 and the right side of the dropped ball at -1.85, so the two start
    // 10 cm apart and the sideways speed only widens the gap. Height and radius must stay equal to
    // those of the dropped ball, or they would not land together. It comes down near x = -1.6 +
    // 2.98 ≈ 1.4, well before the floor ends at 6.
    auto thrown = s.add(Ball{.name = "Thrown",
                             .at = {-1.6f, 5},
                             .radius = 0.15f,
                             .mass = 0.3f,
                             .color = colors::red,
                             .velocity = {3, 0},
                             .elasticity = 0,
                             .friction = 0.6f});
    s.scene().view_settings.show_strobe = true;
    // At one image every 0.1 s the thrown ball moves 3 · 0.1 = 0.3 m sideways between images, and
    // a fall of 0.99 s leaves about ten of them. The text speaks of every tenth of a second, so it
    // depends on this interval.
    s.scene().view_settings.strobe_interval = 0.1;
    s.add(Meter{
        .body = dropped, .quantity = "Pos Y", .label = "Height of the dropped ball", .unit = "m"});
    s.add(Meter{
        .body = thrown, .quantity = "Pos Y", .label = "Height of the thrown ball", .unit = "m"});
    s.add(Meter{.quantity = "Formula", .formula = "t", .label = "Time", .unit = "s"});
    s.graph("Time", {{dropped, "Pos Y"}, {thrown, "Pos Y"}});
    // The statistic yields a moment in time, which is why the unit is s although the quantity is
    // Speed. It counts the first contact of the ball, so nothing may touch it between the start
    // and the ground.
    s.exercise({.question = "How long does the thrown ball take to reach the ground?",
                .body = thrown,
                .quantity = "Speed",
                .statistic = Statistic::FirstContactTime,
                .unit = "s",
                .explanation = "Its centre falls 4.85 m as if it had been dropped: "
                               "t = √(2·h/g) = √(2·4.85/9.81) ≈ 0.99 s."});
    s.centre_view({0, 2.6f});
    return s.take();
}

// A stone and a balloon dropped from 6 m. Drag c·v² with c = ½·ρ·Cd·A (air 1.2 kg/m³, a sphere's
// Cd 0.47): 0.009 for the stone, 0.055 for the balloon, whose terminal speed √(m·g/c) is 1.9 m/s.
TemplateScene build_air_resistance(const TranslationTable& t) {
    SceneBuilder s(t, "Air Resistance");
    s.about("A stone and a balloon fall through the air from the same height.",
            "Air resistance grows with speed until it balances the weight.");
    s.add(Floor{.from = -5, .to = 5});
    // The centre starts one radius above 6 m, as the balloon's does, so both lowest points are
    // level despite the different sizes. The stone's own terminal speed would be √(0.5 ·
    // 9.81/0.009) ≈ 23 m/s, far above the roughly 10 m/s it reaches in 6 m, so its curve is still
    // rising when it lands.
    auto stone = s.add(Ball{.name = "Stone",
                            .at = {-1.2f, 6.1f},
                            .radius = 0.1f,
                            .mass = 0.5f,
                            .color = colors::grey,
                            .elasticity = 0.2f,
                            .air_drag = doc::AirDrag{.quadratic = 0.009f}});
    // The drag coefficient is a fixed number worked out for a radius of 0.25 m. A new radius needs
    // a new one: c grows with r², so half the radius gives a quarter of it, about 0.014.
    auto balloon = s.add(Ball{.name = "Balloon",
                              .at = {1.2f, 6.25f},
                              .radius = 0.25f,
                              .mass = 0.02f,
                              .color = colors::yellow,
                              .elasticity = 0,
                              .air_drag = doc::AirDrag{.quadratic = 0.055f}});
    s.add(Meter{.body = stone, .quantity = "Speed", .label = "Speed of the stone", .unit = "m/s"});
    s.add(Meter{
        .body = balloon, .quantity = "Speed", .label = "Speed of the balloon", .unit = "m/s"});
    // The slider changes only the mass and leaves size and drag alone, so the terminal speed
    // follows √m: about 1.3 m/s at 0.01 kg and about 6 m/s at 0.2 kg. The explanation below is
    // worked out for the starting mass of 0.02 kg.
    s.add(Control{.target = balloon,
                  .property = doc::ControlProperty::Mass,
                  .minimum = 0.01f,
                  .maximum = 0.2f,
                  .label = "Mass of the balloon"});
    s.graph("Time", {{stone, "Speed"}, {balloon, "Speed"}});
    // The speed nears its limit from below and does not pass it, so the maximum over the run
    // stands in for the terminal speed. The fall is long enough for that: the approach has a time
    // scale of v/g = 1.9/9.81 ≈ 0.2 s, against more than 3 s in the air.
    s.exercise({.question = "What top speed does the balloon reach?",
                .body = balloon,
                .quantity = "Speed",
                .statistic = Statistic::Maximum,
                .unit = "m/s",
                .tolerance = 0.1,
                .explanation = "It stops speeding up when the drag c·v² equals its weight m·g: "
                               "v = √(m·g/c) = √(0.02·9.81/0.055) ≈ 1.9 m/s."});
    s.centre_view({0, 3.2f});
    return s.take();
}

// A cart rolls at 2 m/s; a ball starts 2 m above its bed with the cart's speed and lands on the
// bed after √(2·2.03/9.81) ≈ 0.64 s, right below where it started, as seen from the cart.
TemplateScene build_cart_drop(const TranslationTable& t) {
    SceneBuilder s(t, "Ball Dropped in a Moving Cart");
    s.about("A ball let go above a moving cart lands back in the cart.",
            "A body keeps its horizontal velocity while it falls.");
    s.add(Floor{.from = -7, .to = 8});
    // Bed 0.2 m thick on wheels of 0.15 m whose centres sit on its lower edge: its top is at
    // 0.35 m.
    auto cart = s.add(Cart{.at = {-4, 0.25f}, .width = 1.6f, .speed = 2});
    // The ball shares the cart's x = -4 and its 2 m/s; these values must stay equal, or it would
    // land off centre or miss the bed, which reaches only 0.8 m to each side. The centre falls
    // from 2.5 m to 0.35 + 0.12 = 0.47 m, which gives the 2.03 m of the explanation.
    auto ball = s.add(Ball{.at = {-4, 2.5f},
                           .radius = 0.12f,
                           .mass = 0.2f,
                           .color = colors::orange,
                           .velocity = {2, 0},
                           .elasticity = 0.2f,
                           .friction = 0.6f});
    s.body(ball).vectors = doc::BodyVectors{.velocity = true, .path = true};
    s.add(Meter{.body = cart, .quantity = "Vel X", .label = "Velocity of the cart", .unit = "m/s"});
    s.add(Meter{.body = ball,
                .quantity = "Vel X",
                .label = "Horizontal velocity of the ball",
                .unit = "m/s"});
    s.add(Meter{.body = ball,
                .quantity = "Vel Y",
                .label = "Vertical velocity of the ball",
                .unit = "m/s"});
    // Both curves start at -4 and climb by 2 m every second, so they lie on top of each other
    // during the fall. That is how the graph shows that the ball keeps pace with the cart.
    s.graph("Time", {{cart, "Pos X"}, {ball, "Pos X"}});
    // The first thing the ball meets is the bed, so the first contact gives the fall time. A body
    // added in its path would end the measurement early.
    s.exercise({.question = "How long does the ball fall before it lands in the cart?",
                .body = ball,
                .quantity = "Speed",
                .statistic = Statistic::FirstContactTime,
                .unit = "s",
                .explanation = "Its centre falls 2.03 m onto the bed: t = √(2·h/g) = "
                               "√(2·2.03/9.81) ≈ 0.64 s. Meanwhile ball and cart both move "
                               "2 m/s × 0.64 s ≈ 1.3 m."});
    s.centre_view({-2.5f, 1.5f});
    return s.take();
}

// Thrown level at 3 m/s from the edge of a 1 m table; its centre falls 1 m, so it lands after
// √(2/9.81) ≈ 0.45 s, 1.35 m out. The run stops at that moment.
TemplateScene build_stop_when_it_lands(const TranslationTable& t) {
    SceneBuilder s(t, "Stop When It Lands");
    s.about("A ball rolls off a table and the run stops by itself when the ball lands.",
            "A stop condition ends the run at the moment worth measuring.");
    s.add(Floor{.from = -4, .to = 5});
    // The table spans x = -1.3 to -0.1 with its top at 1 m. The ball starts beyond that edge with
    // its lowest point at the same height, so it is in free fall from the first moment.
    s.add(Box{.name = "Table",
              .at = {-0.7f, 0.5f},
              .width = 1.2f,
              .height = 1,
              .color = colors::wood,
              .fixed = true});
    // Starting at x = 0 makes Pos X equal to the distance flown, with nothing to subtract. If the
    // start moves, the distance meter and the exercise shift by the same amount.
    auto ball = s.add(Ball{.at = {0, 1.1f},
                           .radius = 0.1f,
                           .mass = 0.2f,
                           .color = colors::green,
                           .velocity = {3, 0},
                           .elasticity = 0,
                           .friction = 0.6f});
    s.body(ball).vectors = doc::BodyVectors{.path = true};
    s.add(Meter{.quantity = "Formula", .formula = "t", .label = "Time", .unit = "s"});
    s.add(
        Meter{.body = ball, .quantity = "Pos X", .label = "Distance from the table", .unit = "m"});
    s.add(Meter{.body = ball, .quantity = "Speed", .label = "Speed", .unit = "m/s"});
    // The final value is the landing point only because the stop condition ends the run at the
    // landing. If the run went on, the ball would move along the floor and the answer would grow
    // past 1.35 m.
    s.exercise({.question = "How far from the table's edge does the ball land?",
                .body = ball,
                .quantity = "Pos X",
                .statistic = Statistic::Final,
                .unit = "m",
                .explanation = "It falls 1 m in t = √(2·h/g) = √(2·1/9.81) ≈ 0.45 s and moves "
                               "on at 3 m/s all that time: x = 3 · 0.45 ≈ 1.35 m."});
    s.centre_view({0.8f, 1});
    return s.take();
}

} // namespace

// The members are, in order, the builder, the English text, the Greek text and the stop condition.
// In the condition each comparison counts as 1 or 0, so a product means "and", max means "or", and
// > 0.5 turns the result back into a yes or no. Here the run ends when the ball has bounced and
// rises past 1 m, or, if it bounces too weakly for that, when it is near the ground and almost
// still. At the start neither part holds, since vy is 0 and y is 5.25.
const TemplateContent ball_drop{
    build_ball_drop,
    R"(### What we will see
A ball is let go 5 m above the ground. It falls faster and faster, hits the ground and bounces back up.

### Look for
- The speed meter: the speed grows steadily while the ball falls.
- The graph of vertical velocity: a straight line while the ball is in the air.
- The bounce: the ball comes back up, but not as high as it started.

### Try this
- Predict the speed just before the ball hits the ground, then run and check.
- Read the graph's slope: it is the acceleration of gravity, about 9.8 m/s².
- Change the ball's mass and run again: does it fall faster?

### In everyday life
A dropped phone, a falling apple, a diver leaving the board: near the Earth everything falls with the same acceleration when the air does not hold it back.)",
    R"(### Τι θα δούμε
Αφήνουμε μια μπάλα 5 m πάνω από το έδαφος. Πέφτει όλο και πιο γρήγορα, χτυπά στο έδαφος και αναπηδά.

### Τι να προσέξουμε
- Το όργανο της ταχύτητας: η ταχύτητα αυξάνεται σταθερά όσο η μπάλα πέφτει.
- Τη γραφική παράσταση της κατακόρυφης ταχύτητας: είναι ευθεία γραμμή όσο η μπάλα βρίσκεται στον αέρα.
- Την αναπήδηση: η μπάλα ανεβαίνει ξανά, αλλά όχι τόσο ψηλά όσο ξεκίνησε.

### Δοκίμασε
- Πρόβλεψε την ταχύτητα λίγο πριν η μπάλα χτυπήσει στο έδαφος και μετά τρέξε το πείραμα για να το ελέγξεις.
- Βρες την κλίση της γραφικής παράστασης: είναι η επιτάχυνση της βαρύτητας, περίπου 9,8 m/s².
- Άλλαξε τη μάζα της μπάλας και τρέξε ξανά: πέφτει πιο γρήγορα;

### Στην καθημερινή ζωή
Ένα κινητό που γλιστρά από το χέρι, ένα μήλο που πέφτει, ένας βουτηχτής που αφήνει τη σανίδα: κοντά στη Γη όλα πέφτουν με την ίδια επιτάχυνση, όταν ο αέρας δεν τα φρενάρει.)",
    "max((Ball.vy > 0) * (Ball.y > 1), (Ball.y < 0.6) * (abs(Ball.vy) < 0.2)) > 0.5",
};

// The time test in the stop condition is needed because the ball starts at y = 0.2, already below
// the 0.201 limit, and without it the run would end at once. The 0.5 s must lie after the ball has
// left the ground and before it lands at 1.15 s; a much slower launch would need a smaller value.
const TemplateContent projectile{
    build_projectile,
    R"(### What we will see
A ball is launched at 45° with a speed of 8 m/s. It flies along a curved path, a parabola, and lands about 6.5 m away; the run stops as it lands.

### Look for
- The horizontal velocity: it stays the same for the whole flight.
- The vertical velocity: it falls steadily, is zero at the top and then points down.
- The path: it is symmetric about the highest point.

### Try this
- Predict how high the ball rises, then run and check.
- Compare the time the ball takes to go up with the time it takes to come down.
- Watch the velocity arrow: which part of it changes and which does not?

### In everyday life
A basketball shot, a football kick, the water of a fountain: every thrown body follows a parabola, because gravity changes only its vertical motion.)",
    R"(### Τι θα δούμε
Εκτοξεύουμε μια μπάλα υπό γωνία 45° με ταχύτητα 8 m/s. Κινείται σε καμπύλη τροχιά, μια παραβολή, και πέφτει περίπου 6,5 m μακριά· το πείραμα σταματά τη στιγμή που προσγειώνεται.

### Τι να προσέξουμε
- Την οριζόντια ταχύτητα: μένει ίδια σε όλη τη διάρκεια της πτήσης.
- Την κατακόρυφη ταχύτητα: μειώνεται σταθερά, μηδενίζεται στο ψηλότερο σημείο και μετά έχει φορά προς τα κάτω.
- Την τροχιά: είναι συμμετρική ως προς το ψηλότερο σημείο.

### Δοκίμασε
- Πρόβλεψε πόσο ψηλά θα ανέβει η μπάλα και μετά τρέξε το πείραμα για να το ελέγξεις.
- Σύγκρινε τον χρόνο ανόδου με τον χρόνο καθόδου.
- Παρακολούθησε το βέλος της ταχύτητας: ποια συνιστώσα του αλλάζει και ποια όχι;

### Στην καθημερινή ζωή
Ένα σουτ στο μπάσκετ, ένα λάκτισμα στο ποδόσφαιρο, το νερό ενός σιντριβανιού: κάθε σώμα που εκτοξεύεται διαγράφει παραβολή, γιατί η βαρύτητα αλλάζει μόνο την κατακόρυφη κίνησή του.)",
    // It lands when its centre is back one radius above the ground. The stop is placed at the
    // moment of the impact, before the ground has changed its velocity; the millimetre spare lets
    // that moment count.
    "(t > 0.5) * (Projectile.y < 0.201) > 0.5",
};

// The condition takes the higher of the two balls and the faster falling one, so both must be down
// before the run ends. Height alone would stop it too early: at 0.4 m the balls still fall at more
// than 9 m/s, and vy rises above -0.5 only once the ground has caught them. Their centres then lie
// at 0.15 m, well under the limit.
const TemplateContent drop_and_throw{
    build_drop_and_throw,
    R"(### What we will see
Two balls leave the same height at the same moment. One is simply dropped; the other is thrown sideways at 3 m/s. Both land at the same time.

### Look for
- The strobe images: at every moment the two balls are at the same height.
- The two height curves of the graph: they lie on top of each other.
- The thrown ball moves sideways by the same distance every tenth of a second.

### Try this
- Predict how long the thrown ball takes to reach the ground, then run and check.
- Work out how far it lands from the ledge: its horizontal speed times the fall time.
- Which ball hits the ground faster? Think about both parts of its velocity.

### In everyday life
A ball rolling off a table and a ball dropped from it reach the floor together. A parcel dropped from a moving plane falls as fast as a dropped stone while it keeps moving forward.)",
    R"(### Τι θα δούμε
Δύο μπάλες ξεκινούν από το ίδιο ύψος την ίδια στιγμή. Τη μία απλώς την αφήνουμε· την άλλη τη ρίχνουμε οριζόντια με 3 m/s. Φτάνουν στο έδαφος ταυτόχρονα.

### Τι να προσέξουμε
- Τις διαδοχικές θέσεις (στροβοσκόπιο): κάθε στιγμή οι δύο μπάλες βρίσκονται στο ίδιο ύψος.
- Τις δύο καμπύλες του ύψους στη γραφική παράσταση: συμπίπτουν.
- Η μπάλα που ρίξαμε μετατοπίζεται οριζόντια κατά την ίδια απόσταση σε κάθε δέκατο του δευτερολέπτου.

### Δοκίμασε
- Πρόβλεψε σε πόσο χρόνο φτάνει στο έδαφος η μπάλα που ρίξαμε και μετά τρέξε το πείραμα για να το ελέγξεις.
- Υπολόγισε πόσο μακριά από το πεζούλι πέφτει: η οριζόντια ταχύτητα επί τον χρόνο της πτώσης.
- Ποια μπάλα χτυπά στο έδαφος με μεγαλύτερη ταχύτητα; Σκέψου και τις δύο συνιστώσες της ταχύτητας.

### Στην καθημερινή ζωή
Μια μπάλα που κυλά έξω από ένα τραπέζι και μια μπάλα που αφήνουμε από αυτό φτάνουν μαζί στο πάτωμα. Ένα δέμα που πέφτει από αεροπλάνο σε πτήση πέφτει όσο γρήγορα και μια πέτρα, ενώ συνεχίζει να κινείται προς τα εμπρός.)",
    "(max(Dropped.y, Thrown.y) < 0.4) * (min(Dropped.vy, Thrown.vy) > -0.5) > 0.5",
};

// Only the balloon is tested, because the stone lands long before it. Even at the lightest slider
// setting the balloon comes down at about 1.3 m/s, so the limit of 0.2 m/s is not met in flight
// near the ground, but only after the landing, when its centre is at about 0.25 m.
const TemplateContent air_resistance{
    build_air_resistance,
    R"(### What we will see
A stone and a balloon are dropped from 6 m. The stone falls almost freely; the balloon soon stops speeding up and drifts down at a steady speed.

### Look for
- The speed graph of the balloon: it rises and then levels off. That level is its terminal speed.
- The stone's speed keeps growing until it lands.
- The balloon reaches its top speed within a few tenths of a second.

### Try this
- Predict the balloon's top speed, then run and check.
- Make the balloon heavier with the slider: does its terminal speed grow?
- Explain why a heavier balloon of the same size falls faster.

### In everyday life
A parachute, a falling leaf, a raindrop: the air pushes back harder the faster a body moves, and each one settles at the speed at which the air's push equals its weight.)",
    R"(### Τι θα δούμε
Αφήνουμε μια πέτρα και ένα μπαλόνι από ύψος 6 m. Η πέτρα πέφτει σχεδόν ελεύθερα· το μπαλόνι σύντομα σταματά να επιταχύνεται και κατεβαίνει με σταθερή ταχύτητα.

### Τι να προσέξουμε
- Τη γραφική παράσταση της ταχύτητας του μπαλονιού: ανεβαίνει και μετά γίνεται οριζόντια. Αυτή είναι η οριακή ταχύτητά του.
- Η ταχύτητα της πέτρας αυξάνεται συνεχώς μέχρι να φτάσει στο έδαφος.
- Το μπαλόνι φτάνει τη μέγιστη ταχύτητά του μέσα σε λίγα δέκατα του δευτερολέπτου.

### Δοκίμασε
- Πρόβλεψε τη μέγιστη ταχύτητα του μπαλονιού και μετά τρέξε το πείραμα για να το ελέγξεις.
- Κάνε το μπαλόνι βαρύτερο με τον ρυθμιστή: μεγαλώνει η οριακή του ταχύτητα;
- Εξήγησε γιατί ένα βαρύτερο μπαλόνι με το ίδιο μέγεθος πέφτει πιο γρήγορα.

### Στην καθημερινή ζωή
Ένα αλεξίπτωτο, ένα φύλλο που πέφτει, μια σταγόνα βροχής: ο αέρας αντιστέκεται τόσο περισσότερο όσο πιο γρήγορα κινείται ένα σώμα, και το καθένα καταλήγει στην ταχύτητα όπου η αντίσταση του αέρα γίνεται ίση με το βάρος του.)",
    "(t > 0.5) * (Balloon.y < 0.4) * (abs(Balloon.vy) < 0.2) > 0.5",
};

// On the bed the centre of the ball is at 0.47 m, which the 0.8 m limit leaves room for. On the
// way down it passes that limit at about 5.8 m/s, so the velocity test holds only after the
// impact. The top of a small bounce below 0.8 m also counts, since vy goes through zero there.
const TemplateContent cart_drop{
    build_cart_drop,
    R"(### What we will see
A cart rolls along at 2 m/s. A ball is let go 2 m above the cart, moving along with it. The ball lands back in the cart, right below the point where it was let go.

### Look for
- The horizontal velocity of the ball: it stays equal to the cart's velocity all the way down.
- The path of the ball: seen from the ground it is a parabola.
- Where the ball lands on the cart's bed.

### Try this
- Predict how long the ball falls, then run and check.
- Work out how far the cart moves while the ball falls.
- Imagine you ride on the cart: what path would you see the ball take?

### In everyday life
A passenger on a train drops a coin and it lands at their feet, not behind them. A juggler on a moving bicycle catches the balls as if standing still.)",
    R"(### Τι θα δούμε
Ένα αμαξίδιο κινείται με 2 m/s. Αφήνουμε μια μπάλα 2 m πάνω από το αμαξίδιο, ενώ κινείται μαζί του. Η μπάλα πέφτει μέσα στο αμαξίδιο, ακριβώς κάτω από το σημείο όπου την αφήσαμε.

### Τι να προσέξουμε
- Την οριζόντια ταχύτητα της μπάλας: μένει ίση με την ταχύτητα του αμαξιδίου σε όλη την πτώση.
- Την τροχιά της μπάλας: όπως φαίνεται από το έδαφος, είναι παραβολή.
- Το σημείο του αμαξιδίου όπου πέφτει η μπάλα.

### Δοκίμασε
- Πρόβλεψε πόσο διαρκεί η πτώση της μπάλας και μετά τρέξε το πείραμα για να το ελέγξεις.
- Υπολόγισε πόσο μετακινείται το αμαξίδιο όσο πέφτει η μπάλα.
- Φαντάσου ότι κάθεσαι πάνω στο αμαξίδιο: ποια τροχιά θα έβλεπες να διαγράφει η μπάλα;

### Στην καθημερινή ζωή
Ένας επιβάτης του τρένου αφήνει ένα νόμισμα και αυτό πέφτει στα πόδια του, όχι πίσω του. Ένας ζογκλέρ πάνω σε ποδήλατο που κινείται πιάνει τις μπάλες σαν να στεκόταν ακίνητος.)",
    "(t > 0.3) * (Ball.y < 0.8) * (abs(Ball.vy) < 0.3) > 0.5",
};

// The condition watches for the landing through vy, which drops to about -4.4 m/s in flight and
// jumps back towards zero on the floor. It also holds at the start, when vy is 0, so the time test
// has to cover the first moments: vy passes -0.5 after 0.05 s and is near -1 at 0.1 s. A limit
// below 0.05 s would end the run at the table.
const TemplateContent stop_when_it_lands{
    build_stop_when_it_lands,
    R"(### What we will see
A ball leaves the edge of a table at 3 m/s and flies to the floor. The run stops by itself at the moment the ball lands, so the meters show the values of that moment.

### Look for
- The time meter: it shows how long the flight lasted.
- The distance meter: how far from the table's edge the ball landed.
- The stop condition in the world settings: it says when the run ends.

### Try this
- Predict where the ball lands, then run and check.
- Change the stop condition so that the run stops when the ball is halfway down.
- Read the speed at the landing and compare it with the 3 m/s of the start.

### In everyday life
A photographer who wants the moment a ball touches the ground, a referee who stops the clock at the whistle: a measurement is only as good as the moment it is taken.)",
    R"(### Τι θα δούμε
Μια μπάλα φεύγει από την άκρη ενός τραπεζιού με 3 m/s και πέφτει στο πάτωμα. Το πείραμα σταματά μόνο του τη στιγμή που η μπάλα προσγειώνεται, οπότε τα όργανα δείχνουν τις τιμές εκείνης της στιγμής.

### Τι να προσέξουμε
- Το όργανο του χρόνου: δείχνει πόσο διήρκεσε η πτήση.
- Το όργανο της απόστασης: πόσο μακριά από την άκρη του τραπεζιού έπεσε η μπάλα.
- Τη συνθήκη τερματισμού στις ρυθμίσεις του κόσμου: λέει πότε σταματά το πείραμα.

### Δοκίμασε
- Πρόβλεψε πού θα πέσει η μπάλα και μετά τρέξε το πείραμα για να το ελέγξεις.
- Άλλαξε τη συνθήκη τερματισμού ώστε το πείραμα να σταματά όταν η μπάλα έχει κατέβει στο μισό ύψος.
- Διάβασε την ταχύτητα τη στιγμή της προσγείωσης και σύγκρινέ τη με τα 3 m/s της αρχής.

### Στην καθημερινή ζωή
Ένας φωτογράφος που θέλει τη στιγμή που η μπάλα αγγίζει το έδαφος, ένας διαιτητής που σταματά το χρονόμετρο στο σφύριγμα: μια μέτρηση είναι τόσο καλή όσο η στιγμή που την παίρνουμε.)",
    "(t > 0.1) * (Ball.vy > -0.5) > 0.5",
};

// The steps follow the Ball Drop scene, going from watching to a choice, a measurement, a number
// and a written answer. The measured step repeats the question of that scene's exercise, so a new
// drop height must be entered in both places.
std::vector<doc::LessonStep> free_fall_steps(const doc::SceneModel& scene,
                                             const TranslationTable& table) {
    // In choice() the number after the options is the index of the right one, counted from 0, so 1
    // means "grows"; reordering the options means changing it. measured() gets no expected value,
    // only the body, quantity and statistic to read from the run, whereas number() is given its
    // answer, 9.81, outright.
    return StepBuilder(scene, table)
        .read("Press Run and watch the ball fall. Keep an eye on the speed meter.")
        .choice("Look at the speed meter while the ball is in the air.",
                "While the ball falls, its speed…", {"stays the same", "grows", "becomes smaller"},
                1, "Gravity pulls the ball down all the time, so it keeps speeding up.")
        .measured("Before you run it again, make a prediction.",
                  {.question = "How fast is the ball moving just before it hits the ground?",
                   .body = "Ball",
                   .quantity = "Speed",
                   .statistic = doc::Statistic::Maximum,
                   .unit = "m/s",
                   .explanation = "It falls 5 m: v = √(2·g·h) ≈ 9.9 m/s."})
        .number("The fall lasts about one second and the ball starts from rest.",
                "By how much does the speed grow in every second of the fall?", 9.81, "m/s",
                "That is the acceleration of gravity: g ≈ 9.81 m/s².")
        .written("Think of a heavier ball of the same size.",
                 "Would it fall faster? Write what you think and why.")
        .take();
}

// These steps use the same falling ball, but work from its velocity graph: first the shape, then
// the slope, and last the area. The numbers assume a start from rest and a fall of 5 m, as in
// build_ball_drop.
std::vector<doc::LessonStep> velocity_and_acceleration_steps(const doc::SceneModel& scene,
                                                             const TranslationTable& table) {
    // The curve slopes downwards, as Vel Y is negative in the fall, so the question asks for the
    // size of the acceleration and the answer is the positive 9.81. The distance in 0.5 s is ½ ·
    // 9.81 · 0.25 ≈ 1.23 m, about a quarter of the 5 m fall, because half the time gives a quarter
    // of the distance.
    return StepBuilder(scene, table)
        .read("Run the experiment and watch the graph of the vertical velocity against time.")
        .choice("Look at the graph while the ball is in the air.",
                "What shape does the velocity–time graph have during the fall?",
                {"a horizontal line", "a sloping straight line", "a parabola"}, 1,
                "The velocity changes by the same amount every second: the acceleration is "
                "constant.")
        .number("The slope of the velocity–time graph is the acceleration.",
                "What is the size of the ball's acceleration?", 9.81, "m/s²",
                "The slope is the same all the way down: g ≈ 9.81 m/s².")
        .measured("The ball's centre falls 5 m from rest.",
                  {.question = "When does the ball first touch the ground?",
                   .body = "Ball",
                   .quantity = "Speed",
                   .statistic = doc::Statistic::FirstContactTime,
                   .unit = "s",
                   .explanation = "h = ½·g·t², so t = √(2·h/g) = √(10/9.81) ≈ 1.01 s."})
        .number("Use h = ½·g·t².", "How far does the ball fall in the first 0.5 s?", 1.23, "m",
                "½ · 9.81 · 0.5² ≈ 1.23 m: a quarter of the distance of the first second.")
        .written("The area under a velocity–time graph has a meaning.",
                 "Explain why the area under the graph up to a moment equals the distance the "
                 "ball has fallen by then.")
        .take();
}

// These steps need the Drop and Throw scene: they measure the body named Thrown and rely on its 3
// m/s and on the 4.85 m fall. The closing question has a definite answer: the dropped ball lands
// at about 9.8 m/s and the thrown one at √(9.8² + 3²) ≈ 10.2 m/s.
std::vector<doc::LessonStep> horizontal_throw_steps(const doc::SceneModel& scene,
                                                    const TranslationTable& table) {
    // The right options are at index 2, "both at the same time", and at index 0, "stays 3 m/s".
    // The sideways distance is stored as a number, 3 · 0.994 ≈ 2.98 m, so it does not follow a
    // change to the scene's speed or height and must be worked out again by hand.
    return StepBuilder(scene, table)
        .read("Two balls leave the same height at the same moment: one is dropped, the other is "
              "thrown sideways at 3 m/s. Press Run and watch the strobe images.")
        .choice("Compare the heights of the two balls at each moment.",
                "Which ball reaches the ground first?",
                {"the dropped ball", "the thrown ball", "both at the same time"}, 2,
                "Gravity acts on both in the same way; the sideways speed does not change the "
                "vertical motion.")
        .measured("The centre of each ball falls 4.85 m.",
                  {.question = "How long does the thrown ball take to reach the ground?",
                   .body = "Thrown",
                   .quantity = "Speed",
                   .statistic = doc::Statistic::FirstContactTime,
                   .unit = "s",
                   .explanation = "t = √(2·h/g) = √(2·4.85/9.81) ≈ 0.99 s."})
        .choice("Watch the thrown ball's horizontal motion.",
                "During the flight, the horizontal velocity of the thrown ball…",
                {"stays 3 m/s", "grows", "falls to zero"}, 0,
                "No horizontal force acts on it, so its horizontal velocity does not change.")
        .number("The horizontal motion is uniform.",
                "How far sideways does the thrown ball travel before it lands?", 2.98, "m",
                "x = v₀·t = 3 · 0.99 ≈ 2.98 m.")
        .written("Think about the two balls just before they land.",
                 "Do they hit the ground with the same speed? Explain.")
        .take();
}

} // namespace vt::teaching::motion

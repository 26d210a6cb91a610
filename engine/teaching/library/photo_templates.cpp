#include "teaching/library/photo_templates.h"

#include "base/unique_id.h"
#include "teaching/library/scene_builder.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <string_view>
#include <utility>

namespace vt::teaching::photo {

namespace {

using doc::Vector2;

// hc in eV·nm: a photon of wavelength λ nm carries 1239.842 / λ eV.
constexpr double hc = 1239.842;
// The work functions of the metals the scenes use, eV.
constexpr double sodium_work_function = 2.28;

// ---------------------------------------------------------------------------------------------
// The vocabulary of the photocell scenes

// A photocell named in the language in force, its tube centred at `centre`.
void add_photocell(SceneBuilder& s, std::string_view name, const doc::Photocell& cell,
                   Vector2 centre) {
    doc::WaveObject w;
    w.id = new_unique_id();
    w.name = s.text(name);
    w.kind = doc::WaveCase<doc::Photocell>{cell};
    w.center = centre;
    s.scene().waves.push_back(std::move(w));
}

// A meter of a formula of the scene's variables and objects.
void meter(SceneBuilder& s, std::string_view label, std::string_view formula,
           std::string_view unit) {
    s.add(Meter{.quantity = "Formula", .formula = formula, .label = label, .unit = unit});
}

struct Check {
    std::string_view label{};
    std::string formula{}; ///< of the scene's variables and objects
    double expected = 0;
    double tolerance = 0; ///< in the check's unit
    std::string_view unit{};
    double time = 1; ///< s
};

void add_check(SceneBuilder& s, const Check& c) {
    doc::SceneCheck check;
    check.label = s.text(c.label);
    check.time = c.time;
    check.formula = c.formula;
    check.expected = c.expected;
    check.tolerance = c.tolerance;
    if (!c.unit.empty()) {
        check.unit = std::string(c.unit);
    }
    s.scene().checks.push_back(std::move(check));
}

// An object of the scene read by the name it has there, in brackets so that a Greek name reads.
std::string named(const SceneBuilder& s, std::string_view english) {
    return "[" + s.text(english) + "]";
}

// The page shows a stored zoom of 1 as 80 px per metre of a 900 × 480 canvas, with the meters'
// column from 72 % of its width: a set-up `width` × `height` metres about `middle` sits in the
// band left of that column.
void frame_set_up(SceneBuilder& s, Vector2 middle, float width, float height) {
    constexpr float canvas_width = 900.0f / 80;  // m at zoom 1
    constexpr float canvas_height = 480.0f / 80; // m at zoom 1
    constexpr float band_width = 0.64f;          // of the canvas, left of the meters
    const float zoom =
        std::min({band_width * canvas_width / width, 0.8f * canvas_height / height, 2.5f});
    // The set-up's middle at 36 % of the canvas's width.
    s.centre_view({middle.x + (0.5f - 0.36f) * canvas_width / zoom, middle.y});
    s.scene().view_settings.viewport_zoom = zoom;
}

// ---------------------------------------------------------------------------------------------
// Photoelectric Effect

// Two sodium cells (φ = 2.28 eV, threshold 544 nm) side by side, both with the anode at +1 V.
// Violet light of 400 nm brings 3.10 eV a photon: electrons leave the plate with up to 0.82 eV
// and every one reaches the anode, so the current is the saturation current, 0.6 µA for the
// intensity 0.6. Red light of 650 nm brings only 1.91 eV: however bright it is (1.0 here), no
// electron leaves the plate and no current flows.
TemplateScene build_photoelectric_effect(const TranslationTable& t) {
    SceneBuilder s(t, "Photoelectric Effect");
    s.about("Violet light and red light fall on two sodium plates; only the violet light frees "
            "electrons from the metal.",
            "Light frees electrons from a metal only when its frequency is above the metal's "
            "threshold, hf > φ, however bright it is; the electrons then leave with at most "
            "K_max = hf − φ.");
    const doc::Metal metal = doc::Metal::Sodium;
    add_photocell(s, "Violet Light",
                  {.metal = metal, .wavelength = 400, .intensity = 0.6, .voltage = 1}, {-1.6f, 0});
    add_photocell(s, "Red Light", {.metal = metal, .wavelength = 650, .intensity = 1, .voltage = 1},
                  {1.9f, 0});
    s.variable("phi", sodium_work_function, "eV");
    s.variable("lambda1", 400, "nm");
    s.variable("lambda2", 650, "nm");
    meter(s, "Work function of sodium φ", "phi", "eV");
    meter(s, "Violet photon hf = hc/λ", "1239.842 / lambda1", "eV");
    meter(s, "Red photon hf = hc/λ", "1239.842 / lambda2", "eV");
    meter(s, "Threshold wavelength λ₀ = hc/φ", "1239.842 / phi", "nm");
    meter(s, "Violet K_max = hf − φ", "max(1239.842 / lambda1 - phi, 0)", "eV");
    const std::string violet = named(s, "Violet Light");
    const std::string red = named(s, "Red Light");
    meter(s, "Current, violet light", violet + ".I", "µA");
    meter(s, "Current, red light", red + ".I", "µA");
    s.add(Label{.text = "Sodium, 400 nm", .at = {-1.6f, 1.7f}});
    s.add(Label{.text = "Sodium, 650 nm", .at = {1.9f, 1.7f}});
    add_check(s, {.label = "Largest kinetic energy of the electrons, violet light",
                  .formula = violet + ".K",
                  .expected = hc / 400 - sodium_work_function,
                  .tolerance = 0.001,
                  .unit = "eV"});
    add_check(s, {.label = "Current in violet light: the saturation current",
                  .formula = violet + ".I",
                  .expected = 0.6,
                  .tolerance = 0.001,
                  .unit = "µA"});
    add_check(s, {.label = "No current below the threshold frequency",
                  .formula = red + ".I",
                  .expected = 0,
                  .tolerance = 1e-6,
                  .unit = "µA"});
    add_check(s, {.label = "The red photon is below the threshold",
                  .formula = "(1239.842 / lambda2 < phi)",
                  .expected = 1,
                  .tolerance = 0.1});
    frame_set_up(s, {0.15f, 0.4f}, 6.6f, 3.2f);
    return s.take();
}

// ---------------------------------------------------------------------------------------------
// Stopping Voltage

// A sodium cell in violet light of 400 nm: the fastest electrons leave with K_max = hf − φ =
// 3.10 − 2.28 = 0.82 eV. The anode starts at −0.4 V, which turns back the slower electrons: of
// the saturation current of 1 µA only 0.19 µA is left. At −0.82 V, the stopping voltage, the
// current is gone: e·V₀ = hf − φ.
TemplateScene build_stopping_voltage(const TranslationTable& t) {
    SceneBuilder s(t, "Stopping Voltage");
    s.about("The anode of a photocell is made negative until not even the fastest electrons "
            "reach it.",
            "The reverse voltage that stops the current measures the largest kinetic energy of "
            "the electrons: e·V₀ = K_max = hf − φ.");
    add_photocell(s, "Photocell",
                  {.metal = doc::Metal::Sodium, .wavelength = 400, .intensity = 1, .voltage = -0.4},
                  {0, 0});
    s.variable("phi", sodium_work_function, "eV");
    s.variable("lambda", 400, "nm");
    meter(s, "Photon energy hf = hc/λ", "1239.842 / lambda", "eV");
    meter(s, "Work function φ", "phi", "eV");
    meter(s, "Stopping voltage V₀ = (hf − φ)/e", "1239.842 / lambda - phi", "V");
    meter(s, "Frequency f = c/λ", "299792458 / (lambda * 1e-9) / 1e15", "·10¹⁵ Hz");
    meter(s, "Threshold frequency f₀ = φ/h", "phi / 4.135667e-15 / 1e15", "·10¹⁵ Hz");
    const std::string cell = named(s, "Photocell");
    meter(s, "Current I", cell + ".I", "µA");
    meter(s, "Measured stopping voltage", cell + ".V0", "V");
    s.add(Label{.text = "Sodium plate, violet light of 400 nm", .at = {0.9f, 1.0f}});
    add_check(s, {.label = "Stopping voltage",
                  .formula = cell + ".V0",
                  .expected = hc / 400 - sodium_work_function,
                  .tolerance = 0.001,
                  .unit = "V"});
    add_check(s, {.label = "e·V₀ = hf − φ",
                  .formula = cell + ".V0 - (1239.842 / lambda - phi)",
                  .expected = 0,
                  .tolerance = 1e-6,
                  .unit = "V"});
    // At −0.4 V, x = 0.4 / 0.82 of the way to the stopping voltage, the share of the electrons
    // that still arrive is (arccos √x − √(x·(1 − x)))·2/π = 0.189.
    add_check(s, {.label = "Current at −0.4 V",
                  .formula = cell + ".I",
                  .expected = 0.1894,
                  .tolerance = 0.002,
                  .unit = "µA"});
    add_check(s, {.label = "Threshold frequency of sodium",
                  .formula = "phi / 4.135667e-15 / 1e15",
                  .expected = sodium_work_function / 4.135667,
                  .tolerance = 0.001,
                  .unit = "·10¹⁵ Hz"});
    frame_set_up(s, {0, 0.25f}, 4.5f, 2.8f);
    return s.take();
}

// ---------------------------------------------------------------------------------------------
// Photogate and Pendulum

constexpr float pivot_y = 2.3f; // m
constexpr float length = 1;     // m, pivot to the bob's centre
constexpr float bob_radius = 0.07f;
constexpr float swing_deg = 10;   // the swing's amplitude
constexpr float beam_gap = 0.45f; // m, from the lowest point down to the laser and up to the gate

// A bob of 1 m hangs from a rod and swings 10° each way; a laser under the lowest point of its
// swing shines straight up, across the bob's path, to a light detector above it (the rod is no
// body and lets the light through). The bob is opaque: it cuts the beam twice in every period,
// so the time from a cut to the cut after next is the period, 2π·√(L/g) = 2.01 s (10° adds
// 0.2 %).
TemplateScene build_photogate_and_pendulum(const TranslationTable& t) {
    SceneBuilder s(t, "Photogate and Pendulum");
    s.about("The bob of a pendulum cuts a laser beam as it swings through its lowest point; the "
            "light detector times the cuts.",
            "A photogate times a motion without touching it; a pendulum's period is "
            "T = 2π·√(L/g), whatever its mass.");
    auto support = s.add(Ceiling{.name = "Support", .bottom = pivot_y, .from = -0.3f, .to = 0.3f});
    const float angle = swing_deg * std::numbers::pi_v<float> / 180;
    const Vector2 start{length * std::sin(angle), pivot_y - length * std::cos(angle)};
    auto bob = s.add(Ball{.name = "Bob",
                          .at = start,
                          .radius = bob_radius,
                          .mass = 0.2f,
                          .color = colors::red,
                          .elasticity = 0,
                          .friction = 0});
    s.body(bob).light = doc::LightSurface::Opaque;
    s.body(bob).potential_zero_y = pivot_y - length;
    s.rod(Line{.a = {support, {0, pivot_y}}, .b = {bob, start}});
    s.add(Control{.target = bob,
                  .property = doc::ControlProperty::Mass,
                  .minimum = 0.1f,
                  .maximum = 2,
                  .label = "Mass of the bob"});

    const float lowest = pivot_y - length;
    doc::OpticalElement laser;
    laser.id = new_unique_id();
    laser.name = s.text("Laser");
    laser.kind = doc::RaySource{};
    laser.center = {0, lowest - beam_gap};
    laser.angle = std::numbers::pi / 2;
    laser.wavelength = 650;
    s.scene().optics.push_back(laser);
    doc::OpticalElement detector;
    detector.id = new_unique_id();
    detector.name = s.text("Photogate");
    detector.kind = doc::LightDetector{.length = 0.2};
    detector.center = {0, lowest + beam_gap};
    detector.angle = -std::numbers::pi / 2;
    detector.wavelength = 650;
    s.scene().optics.push_back(detector);

    s.variable("L", length, "m");
    s.variable("g", 9.81, "m/s²");
    meter(s, "Period 2π·√(L/g)", "2 * pi * sqrt(L / g)", "s");
    s.add(Meter{.quantity = "Formula", .formula = "t", .label = "Time", .unit = "s"});
    s.add(Label{.text = "L = 1 m", .at = {-0.45f, 1.85f}});
    s.exercise({.question = "How long does one full swing, there and back, take?",
                .body = bob,
                .quantity = "Pos X",
                .statistic = doc::Statistic::Period,
                .unit = "s",
                .explanation = "T = 2π·√(L/g) = 2π·√(1/9.81) ≈ 2.01 s. The photogate sees the "
                               "bob twice in every period, once each way, so the period is the "
                               "time from one cut to the cut after next."});
    const std::string gate = named(s, "Photogate");
    meter(s, "Interruptions", gate + ".cuts", "");
    meter(s, "Period by the photogate", gate + ".period", "s");
    const double period = 2 * std::numbers::pi * std::sqrt(1 / 9.81);
    add_check(s, {.label = "Period of the pendulum, small swings",
                  .formula = "2 * pi * sqrt(L / g)",
                  .expected = period,
                  .tolerance = 0.001,
                  .unit = "s"});
    // Cut twice a period from about 0.5 s on: seven cuts by 7 s, the last three a period apart.
    add_check(s, {.label = "Period timed by the photogate",
                  .formula = gate + ".period",
                  .expected = period,
                  .tolerance = 0.02,
                  .unit = "s",
                  .time = 7});
    add_check(s, {.label = "Interruptions in 7 s",
                  .formula = gate + ".cuts",
                  .expected = 7,
                  .tolerance = 0.5,
                  .time = 7});
    s.stop_when("t >= 8");
    frame_set_up(s, {0, 1.5f}, 3.2f, 2.4f);
    return s.take();
}

} // namespace

const TemplateContent photoelectric_effect{
    build_photoelectric_effect,
    R"(### What we will see
Two photocells with sodium plates, each in an evacuated glass tube. Violet light of 400 nm falls on the left plate, brighter red light of 650 nm on the right one. Only the violet light knocks electrons out of the metal: they fly across to the anode and a current flows.

### Look for
- The electrons leave the plate in the violet light only; in the red light nothing happens, however bright it is.
- A violet photon brings hf = 3.10 eV, more than the work function of sodium, φ = 2.28 eV; a red photon brings only 1.91 eV.
- With the anode positive every electron that leaves reaches it: the current is the saturation current.

### Try this
- Click a photocell to see its readings and its current–voltage characteristic.
- Make the red light brighter: does a current appear? Now shorten its wavelength step by step: at what wavelength do electrons start to leave?
- Change the violet light's intensity: what happens to the current, and what to the electrons' largest energy?
- Change the metal to caesium or zinc: which colours free electrons now?

### In everyday life
Light sensors that open automatic doors, the light meter of a camera and the solar cells on a roof rest on the same effect: light hands its energy to electrons in packets, the photons, each of energy hf. Einstein explained it in 1905 and won the Nobel Prize for it.)",
    R"(### Τι θα δούμε
Δύο φωτοκύτταρα με πλάκες νατρίου, το καθένα μέσα σε γυάλινο σωλήνα κενού. Ιώδες φως 400 nm πέφτει στην αριστερή πλάκα και πιο έντονο κόκκινο φως 650 nm στη δεξιά. Μόνο το ιώδες φως βγάζει ηλεκτρόνια από το μέταλλο: αυτά πηγαίνουν στην άνοδο και κυκλοφορεί ρεύμα.

### Τι να προσέξουμε
- Ηλεκτρόνια φεύγουν από την πλάκα μόνο με το ιώδες φως· με το κόκκινο δεν συμβαίνει τίποτα, όσο έντονο κι αν είναι.
- Ένα φωτόνιο του ιώδους φωτός έχει hf = 3,10 eV, περισσότερο από το έργο εξαγωγής του νατρίου, φ = 2,28 eV· ένα φωτόνιο του κόκκινου φωτός έχει μόνο 1,91 eV.
- Όταν η άνοδος είναι θετική, κάθε ηλεκτρόνιο που φεύγει τη φτάνει: το ρεύμα είναι το ρεύμα κόρου.

### Δοκίμασε
- Κάνε κλικ σε ένα φωτοκύτταρο για να δεις τις ενδείξεις του και τη χαρακτηριστική ρεύματος–τάσης.
- Κάνε το κόκκινο φως πιο έντονο: εμφανίζεται ρεύμα; Τώρα μίκραινε βήμα βήμα το μήκος κύματός του: σε ποιο μήκος κύματος αρχίζουν να φεύγουν ηλεκτρόνια;
- Άλλαξε την ένταση του ιώδους φωτός: τι γίνεται με το ρεύμα και τι με τη μέγιστη ενέργεια των ηλεκτρονίων;
- Άλλαξε το μέταλλο σε καίσιο ή ψευδάργυρο: ποια χρώματα βγάζουν τώρα ηλεκτρόνια;

### Στην καθημερινή ζωή
Οι αισθητήρες φωτός που ανοίγουν τις αυτόματες πόρτες, το φωτόμετρο μιας φωτογραφικής μηχανής και τα φωτοβολταϊκά στις στέγες στηρίζονται στο ίδιο φαινόμενο: το φως δίνει την ενέργειά του στα ηλεκτρόνια σε πακέτα, τα φωτόνια, το καθένα με ενέργεια hf. Ο Αϊνστάιν το εξήγησε το 1905 και πήρε γι' αυτό το βραβείο Νόμπελ.)",
    "",
};

const TemplateContent stopping_voltage{
    build_stopping_voltage,
    R"(### What we will see
A photocell with a sodium plate in violet light of 400 nm. The anode is slightly negative, −0.4 V: it pushes the electrons back towards the plate, and only the faster ones still reach it.

### Look for
- The electrons that turn back before the anode are marked in orange.
- The current is smaller than the saturation current: the reverse voltage stops the slower electrons.
- On the current–voltage characteristic the current falls to zero at −V₀, where V₀ = 0.82 V is the stopping voltage.

### Try this
- Move the voltage slider in the photocell's card while the run goes on, down to the voltage at which the current just stops. Compare it with V₀ = (hf − φ)/e.
- Change the wavelength to 350 nm and to 450 nm and find the stopping voltage each time: does V₀ grow with the frequency as hf − φ says?
- Double the intensity: does the stopping voltage change?

### In everyday life
Measuring stopping voltages at several frequencies is how Millikan measured Planck's constant in 1916: V₀ plotted against f is a straight line whose slope is h/e. The same reasoning lets scientists read the energy of electrons in photoelectron spectroscopy.)",
    R"(### Τι θα δούμε
Ένα φωτοκύτταρο με πλάκα νατρίου, που φωτίζεται με ιώδες φως 400 nm. Η άνοδος είναι λίγο αρνητική, −0,4 V: σπρώχνει τα ηλεκτρόνια πίσω προς την πλάκα, και μόνο τα πιο γρήγορα τη φτάνουν ακόμη.

### Τι να προσέξουμε
- Τα ηλεκτρόνια που γυρίζουν πίσω πριν από την άνοδο σημειώνονται με πορτοκαλί.
- Το ρεύμα είναι μικρότερο από το ρεύμα κόρου: η ανάστροφη τάση σταματά τα πιο αργά ηλεκτρόνια.
- Στη χαρακτηριστική ρεύματος–τάσης το ρεύμα μηδενίζεται στο −V₀, όπου V₀ = 0,82 V είναι η τάση αποκοπής.

### Δοκίμασε
- Μετακίνησε τον ρυθμιστή της τάσης στην κάρτα του φωτοκυττάρου ενώ τρέχει το πείραμα, ως την τάση όπου το ρεύμα μόλις μηδενίζεται. Σύγκρινέ τη με το V₀ = (hf − φ)/e.
- Άλλαξε το μήκος κύματος σε 350 nm και σε 450 nm και βρες κάθε φορά την τάση αποκοπής: μεγαλώνει η V₀ με τη συχνότητα όπως λέει η σχέση hf − φ;
- Διπλασίασε την ένταση: αλλάζει η τάση αποκοπής;

### Στην καθημερινή ζωή
Μετρώντας τις τάσεις αποκοπής σε πολλές συχνότητες ο Millikan μέτρησε το 1916 τη σταθερά του Planck: η V₀ ως προς τη συχνότητα f είναι ευθεία με κλίση h/e. Με τον ίδιο συλλογισμό οι επιστήμονες μετρούν την ενέργεια των ηλεκτρονίων στη φασματοσκοπία φωτοηλεκτρονίων.)",
    "",
};

const TemplateContent photogate_and_pendulum{
    build_photogate_and_pendulum,
    R"(### What we will see
A pendulum 1 m long swings 10° to each side. A laser under the lowest point of its swing shines straight up, across the bob's path, onto a light detector, the photogate. Each time the bob passes, it cuts the beam.

### Look for
- The photogate goes dark while the bob is in the beam, twice in every period: once on the way there and once on the way back.
- Click the photogate: its card counts the interruptions and gives the times between them.
- The time per two interruptions is the period: compare it with T = 2π·√(L/g) = 2.01 s.

### Try this
- Predict the period, then run and read it from the photogate.
- Make the bob heavier with the slider: does the period change?
- Predict the period of a pendulum four times as long; then lengthen the rod in the editor and time it again.

### In everyday life
Photogates time runners at the finish line, count the cars on a road and the people going through a door. In the school laboratory they time carts, falling bodies and pendulums to a thousandth of a second.)",
    R"(### Τι θα δούμε
Ένα εκκρεμές μήκους 1 m αιωρείται κατά 10° σε κάθε πλευρά. Ένα λέιζερ κάτω από το κατώτερο σημείο της τροχιάς του φωτίζει κατακόρυφα προς τα πάνω, κάθετα στη διαδρομή του σφαιριδίου, έναν ανιχνευτή φωτός, τη φωτοπύλη. Κάθε φορά που περνά το σφαιρίδιο, διακόπτει τη δέσμη.

### Τι να προσέξουμε
- Η φωτοπύλη σκοτεινιάζει όσο το σφαιρίδιο είναι μέσα στη δέσμη, δύο φορές σε κάθε περίοδο: μία στο πήγαινε και μία στο έλα.
- Κάνε κλικ στη φωτοπύλη: η κάρτα της μετρά τις διακοπές και δίνει τους χρόνους ανάμεσά τους.
- Ο χρόνος για δύο διακοπές είναι η περίοδος: σύγκρινέ τον με το T = 2π·√(L/g) = 2,01 s.

### Δοκίμασε
- Πρόβλεψε την περίοδο, μετά τρέξε το πείραμα και διάβασέ τη στη φωτοπύλη.
- Κάνε το σφαιρίδιο πιο βαρύ με τον ρυθμιστή: αλλάζει η περίοδος;
- Πρόβλεψε την περίοδο ενός εκκρεμούς τετραπλάσιου μήκους· μετά μάκρυνε τη ράβδο στον επεξεργαστή και χρονομέτρησέ το ξανά.

### Στην καθημερινή ζωή
Οι φωτοπύλες χρονομετρούν τους δρομείς στον τερματισμό, μετρούν τα αυτοκίνητα σε έναν δρόμο και τους ανθρώπους που περνούν από μια πόρτα. Στο σχολικό εργαστήριο χρονομετρούν αμαξάκια, σώματα που πέφτουν και εκκρεμή με ακρίβεια χιλιοστού του δευτερολέπτου.)",
    "",
};

} // namespace vt::teaching::photo

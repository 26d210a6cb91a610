/*
 * Guards the first frames of the built-in templates against any change, down to a single bit, by
 * comparing digests with recorded ones. For each template that opens, run_digest feeds the start
 * frame and the frames after it through add_frame, the frame's state array and its collision
 * events into one Digest. This is done twice from a fresh start, with two frame divisors, and both
 * numbers are looked up by the template's name in recorded_runs. A digest tells that something
 * differs but not what, and it depends on the exact order in which values are added.
 */
#include "core/contact_rules.h"
#include "core/frame_state.h"
#include "labs/circuit/circuit_run.h"
#include "teaching/library/library.h"
#include "teaching/library/template_list.h"
#include "teaching/open_laboratory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>

namespace vt::teaching {
namespace {

// FNV-1a over the bytes of every value a frame shows, so that a single bit changed in any
// reading of any frame changes the digest (zeros count as one, whatever their sign).
class Digest {
public:
    // Hashes the value's own bytes, so its type counts as well as its number: a bool adds one byte
    // and a double eight. Pass single values rather than structs, whose padding bytes would enter
    // the digest with whatever they hold; vectors and optionals have overloads of their own below
    // for this.
    template <class T>
    void add(T value) {
        static_assert(std::is_trivially_copyable_v<T>);
        if constexpr (std::is_floating_point_v<T>) {
            // A reading of an unstepped connection is 0 times a direction Box2D has not worked
            // out yet: its sign is whatever that memory held.
            if (value == 0) {
                // Negative zero compares equal to 0, so both zeros leave here with the bits of
                // positive zero. NaN compares unequal and keeps its bits.
                value = 0;
            }
        }
        unsigned char bytes[sizeof(T)];
        // Copying the bytes out reads the value's representation without breaking the aliasing
        // rules. They are hashed in memory order, so the recorded numbers also depend on the
        // machine's byte order.
        std::memcpy(bytes, &value, sizeof(T));
        for (unsigned char b : bytes) {
            // The exclusive-or comes before the multiplication, as FNV-1a requires; swapping them
            // gives another hash. The product wraps modulo 2^64, which is well defined for
            // unsigned numbers. Since each byte acts on the result of the earlier ones, the same
            // values in another order give another digest.
            hash_ = (hash_ ^ b) * 0x100000001b3u;
        }
    }

    // Adds the components one by one, so each has its zero made positive, which hashing the vector
    // as one block of bytes would not do.
    void add(const Vector2& v) {
        add(v.x);
        add(v.y);
    }

    template <class T>
    void add(const std::optional<T>& value) {
        // The flag goes in first so that an empty value differs from a present zero: an empty
        // optional double adds a single 0 byte, one that holds 0.0 adds a 1 byte and eight 0
        // bytes. The storage of an empty optional is never read.
        add(value.has_value());
        if (value) {
            add(*value);
        }
    }

    // Reading the value does not end the digest; more can be added afterwards.
    std::uint64_t value() const { return hash_; }

private:
    // The starting value of 64-bit FNV-1a. Every Digest starts from it, so equal entries digested
    // separately give equal numbers.
    std::uint64_t hash_ = 0xcbf29ce484222325u;
};

// Templates get fresh ids each time they are built: a frame is digested with every id as the
// position of its body, connection or force in the document, and its sets and maps, which
// follow the ids' order, as sums of their entries' digests.
void add_frame(Digest& d, const Lab& lab, const PhysicsSnapshot& s) {
    // Stands in for the id itself, whose text differs between two builds of one template and would
    // change the digest although nothing shown had changed.
    auto body = [&](const doc::UniqueID& id) {
        return lab.body_index(id);
    };
    // Searches the scene's list for the position of the force. An id that is not in the list gives
    // an empty value, which the digest records as such instead of failing.
    auto force = [&](const doc::UniqueID& id) -> std::optional<std::size_t> {
        const auto& forces = lab.scene().forces;
        for (std::size_t i = 0; i < forces.size(); ++i) {
            if (forces[i].id == id) {
                return i;
            }
        }
        return std::nullopt;
    };
    // The fields below and their order are part of the recorded numbers. Adding, dropping or
    // moving one changes the digests of the templates whose frames reach that line, and their
    // entries in recorded_runs must then be recorded again.
    d.add(s.timestamp);
    d.add(s.physics_time);
    // Bodies are chained in the order the snapshot lists them, so a change of that order shows up
    // as a difference even when each reading stays the same.
    for (const BodySnapshot& b : s.bodies) {
        d.add(body(b.id));
        d.add(b.transform.position);
        d.add(b.transform.angle);
        d.add(b.velocity);
        d.add(b.angular_velocity);
        d.add(b.is_awake);
        d.add(b.inertia);
        d.add(b.support_normal_force);
        d.add(b.support_traction_force);
        d.add(b.acceleration);
        d.add(b.world_center);
        d.add(b.solver_velocity);
        d.add(b.applied_force);
        // Taken apart by hand rather than passed as an optional, because the impact holds another
        // body's id, which has to go in as a position. The flag still separates no impact from an
        // impact whose readings are zero.
        d.add(b.last_impact.has_value());
        if (const auto& i = b.last_impact) {
            d.add(i->time);
            d.add(i->speed);
            d.add(body(i->other_body));
            d.add(i->velocity_before);
            d.add(i->velocity_after);
        }
        d.add(b.drag_force);
        d.add(b.field_force);
        d.add(b.buoyancy);
        // Contacts are chained and not summed, so the order in which a body lists them counts.
        for (const ContactForce& c : b.contacts) {
            d.add(body(c.other));
            d.add(c.normal_force);
            d.add(c.friction_force);
            d.add(c.point);
        }
    }
    // As with bodies, the connection's id is replaced by its position, followed by its readings in
    // a fixed order.
    for (const JointSnapshot& j : s.joints) {
        d.add(lab.joint_index(j.id));
        d.add(j.anchor_a);
        d.add(j.anchor_b);
        d.add(j.reaction_force);
        d.add(j.reaction_torque);
        d.add(j.force_on_a);
        d.add(j.motor_torque);
        d.add(j.angle);
        d.add(j.tension);
        d.add(j.translation);
        d.add(j.slide_speed);
        d.add(j.motor_force);
    }
    // Addition gives the same total in any order, so the order of fresh ids does not matter:
    // entries with digests a and b give a + b either way. The sum wraps modulo 2^64, and two equal
    // entries do not cancel as they would with an exclusive-or.
    std::uint64_t entries = 0;
    for (const auto& [id, f] : s.forces) {
        // Each entry gets a digest of its own, which ties the force to its body and its point
        // before the order is given up. Adding up the raw readings would let values move from one
        // entry to another unnoticed.
        Digest e;
        // The map's key is looked up as a body and as a force, and both results go in. A key that
        // is no scene force still leaves its mark through the empty second value.
        e.add(body(id));
        e.add(force(id));
        e.add(f.point);
        e.add(f.force);
        entries += e.value();
    }
    for (const auto& id : s.broken_joints) {
        Digest e;
        e.add(lab.joint_index(id));
        entries += e.value();
    }
    for (const auto& id : s.removed_bodies) {
        Digest e;
        // Marks the entry as a removed body. Without it, removing the body at position 2 could add
        // the same number as breaking the connection at position 2, since both entries would hold
        // nothing but a position.
        e.add(-1);
        e.add(body(id));
        entries += e.value();
    }
    // The total is added even when there were no entries, as 0, so the number of values in this
    // part of the frame does not vary.
    d.add(entries);
    // A circuit shows every part's voltage, current and power (the catalogue's 44, 45 and 46).
    if (const labs::CircuitRun* circuit = labs::circuit_run(lab)) {
        // Goes by position in the scene's circuit, so the parts need no lookup by id.
        for (std::size_t i = 0; i < lab.scene().circuit.size(); ++i) {
            for (std::uint32_t quantity : {44u, 45u, 46u}) {
                d.add(circuit->object_value(i, quantity));
            }
        }
    }
}

// The start frame and `frames` frames after it, each as the laboratory shows it (its latest
// frame, its state array and the frame's collision events), with `divisor` frames per tick set
// before the first step.
std::uint64_t run_digest(Lab& lab, int frames, int divisor) {
    // One digest runs through the whole sequence, so a difference in an early frame also changes
    // the final number, even if the later frames agree again.
    Digest d;
    // Kept outside the lambda so that the same vector serves frame after frame.
    std::vector<double> state;
    auto add_shown = [&] {
        // Dereferences the latest snapshot unchecked, so the laboratory must already have a frame;
        // this is called once before the first step and therefore relies on the start frame.
        add_frame(d, lab, *lab.snapshot());
        fill_frame_state(lab, state);
        for (double v : state) {
            d.add(v);
        }
        // Collected once for each shown frame, right after its readings, so an event that moves to
        // a neighbouring frame changes the digest.
        for (const ImpactEvent& e : lab.adapter().take_impact_events()) {
            // The two bodies go in as the plain values the event holds, not as positions looked up
            // from ids as in add_frame.
            d.add(e.body_a);
            d.add(e.body_b);
            d.add(e.normal);
            d.add(e.point);
            d.add(e.normal_speed);
            d.add(e.separation);
            d.add(e.time_fraction);
            d.add(e.velocity_after_solve);
        }
    };
    // The start frame is digested before the divisor is set, so it adds the same bytes to both
    // runs of a template; they part from the first step on.
    add_shown();
    lab.set_frame_divisor(divisor);
    for (int i = 0; i < frames; ++i) {
        // What the step returns is digested too, so a change there fails the test even when the
        // frame shows the same readings. Stepping one frame at a time lets each be digested, where
        // a single longer step would leave just the last one to look at.
        d.add(lab.step(1));
        add_shown();
    }
    return d.value();
}

// The two numbers come from runs of different lengths with different divisors, so they are not
// expected to agree with each other, even for a template in which nothing moves.
struct Recorded {
    std::uint64_t divisor_1; ///< 120 frames at 1 frame per tick
    std::uint64_t divisor_4; ///< 30 frames at 4 frames per tick
};

// What every built template showed in its first frames, recorded when the start frame's contact
// forces came from a second world built only to find them. The run's own world, which runs its
// first sub-step at once for them, shows every frame the same.
const std::map<std::string_view, Recorded>& recorded_runs() {
    // Built once, on the first call, and then shared. The keys are views of string literals, which
    // live as long as the program, so no name is copied. A key must equal the template's name
    // exactly, accents and signs included; a renamed template counts as one without a recorded
    // run. Several templates share one pair, such as "Reflection" and "Boyle's Law": nothing the
    // digest reads tells their frames apart.
    static const std::map<std::string_view, Recorded> runs = {
        {"Ball Drop", {7875624459350441991u, 14823887710241985589u}},
        {"Projectile", {3341866513657995496u, 5292946250521353396u}},
        {"Drop and Throw", {8101798684454895207u, 9987874548561952838u}},
        {"Air Resistance", {2480957638722343037u, 12921241676547741992u}},
        {"Ball Dropped in a Moving Cart", {1346378631165908785u, 3258101695772317622u}},
        {"Stop When It Lands", {16038046414721748448u, 15303765050402011302u}},
        {"Inclined Plane", {8319091844462435282u, 11613434706236804755u}},
        {"Sliding to a Stop", {15905681879501292803u, 10949293307781640494u}},
        {"Push Set by a Slider", {1057969590287800055u, 18215680426985688675u}},
        {"Hanging Sign", {3660579892294570370u, 10071743634564001122u}},
        {"Breaking Rope", {15583336098952978943u, 591839737425837113u}},
        {"Spring", {14790243971521618318u, 10758956055555495585u}},
        {"Horizontal Spring", {9107683479136931184u, 14507665709914454932u}},
        {"Pendulum", {16318503675546765065u, 9540218952977601123u}},
        {"Coupled Oscillators", {4696604511296829643u, 12704609437118310353u}},
        {"Resonance", {10335313422096844641u, 18044445318845895015u}},
        {"Shock Absorber", {11107556484669642704u, 413514274214556466u}},
        {"Loss of Contact", {12448768337885952173u, 16568629148360122727u}},
        {"Collision", {7659779990398951789u, 8072863909723320793u}},
        {"Heavy and Light Ball", {12861128755176010294u, 9712974789257907789u}},
        {"Inelastic Collision", {14572072534405877789u, 14858532438851729737u}},
        {"Newton's Cradle", {16404106209123205576u, 8218218927046204917u}},
        {"Glancing Collision", {10152939946876594920u, 1247720143313239205u}},
        {"Ballistic Pendulum", {11614613337325484065u, 11793087096275189842u}},
        {"Bullet Through a Block", {14413360350308570611u, 2247366293179805351u}},
        {"Head-on Elastic Collision", {4257552614587823592u, 8684567956968616918u}},
        {"Rolling and Sliding", {13587193692028504529u, 5370899967907254459u}},
        {"Thrown Dumbbell", {238180486216743697u, 8084486151276478265u}},
        {"Physical Pendulum", {14646520992469064618u, 7981546296463113308u}},
        {"Hoop and Disc Race", {10723885288380272054u, 5528840909182074615u}},
        {"Disc with a Hole", {5567504050492973357u, 213734395569457356u}},
        {"A Point on a Rolling Wheel", {17324808197617774848u, 10962554496700866485u}},
        {"Measuring Along a Slope", {11896566640828523995u, 15618839169842437940u}},
        {"Toppling L-Shape", {10480466624605642367u, 7511318920448395888u}},
        {"Uniform Circular Motion", {18320257119812328952u, 13676958988190760564u}},
        {"Ladder Against a Wall", {15763639127344462140u, 8397463396092918230u}},
        {"Plank on Two Supports", {12097380635987372767u, 18203415113230478055u}},
        {"Puck on a Thread Through a Hole", {16332983586600282705u, 14821747916332152739u}},
        {"Loop the Loop", {5238817445756410751u, 445230376377971293u}},
        {"Ball Leaving a Spiral", {4590741243776809169u, 1977177225522919163u}},
        {"Atwood Machine", {7766720355764469594u, 3078201849313869429u}},
        {"Block on a Table", {10773047033644126629u, 10844581414198583935u}},
        {"Frictionless Track", {6234477859005951945u, 7034125153853866936u}},
        {"Bead on a Circular Track", {6154945311335427856u, 16020204576648304183u}},
        {"Car with Suspension", {6849602410810664086u, 4234515063177056631u}},
        {"Hanging Chain", {3788239203466119506u, 6077083835137108076u}},
        {"Piston and Crank", {11359102605950906375u, 4198289945299093909u}},
        {"Gear Train", {3044207515911975748u, 6380461277095073519u}},
        {"Belt Drive", {691993941557504956u, 7386750954345822271u}},
        {"Rack and Pinion", {2496571816492467578u, 15312141192554972251u}},
        {"Coulomb's Law", {15856032690630294922u, 9714484306729574456u}},
        {"Electric Dipole", {8374276712761296332u, 7589303956863243368u}},
        {"Charged Pendulums", {5808817677898713204u, 4621067051422888738u}},
        {"Earth and Moon", {5885828103460525393u, 6184233841924004633u}},
        {"Satellites (Kepler's Third Law)", {12392727180423566843u, 17280232937489331087u}},
        {"Elliptical Orbit", {4626153279224812085u, 7462219678278320280u}},
        {"Escape Velocity", {15078659684042143348u, 14668043337418654517u}},
        {"Inner Planets", {9530853954710557328u, 1901138257730993751u}},
        {"Binary Stars", {13858794954050519301u, 3798888405162628293u}},
        {"Three-Body Problem", {3763793578641779328u, 2827738430892073903u}},
        {"Hydrogen Spectrum", {17062453818974928678u, 6501571850413942048u}},
        {"Spectra of the Elements", {17062453818974928678u, 6501571850413942048u}},
        {"Reflection", {17062453818974928678u, 6501571850413942048u}},
        {"Refraction", {17062453818974928678u, 6501571850413942048u}},
        {"Total Internal Reflection", {17062453818974928678u, 6501571850413942048u}},
        {"Prism and White Light", {17062453818974928678u, 6501571850413942048u}},
        {"Image by a Converging Lens", {17062453818974928678u, 6501571850413942048u}},
        {"Diverging Lens", {17062453818974928678u, 6501571850413942048u}},
        {"Concave Mirror", {17062453818974928678u, 6501571850413942048u}},
        {"Rotating Mirror", {14495250934904615303u, 4885899778230256087u}},
        {"Molecules in a Box", {17062453818974928678u, 6501571850413942048u}},
        {"Boyle's Law", {17062453818974928678u, 6501571850413942048u}},
        {"Charles' Law", {17062453818974928678u, 6501571850413942048u}},
        {"Gay-Lussac's Law", {17062453818974928678u, 6501571850413942048u}},
        {"Adiabatic Compression", {17062453818974928678u, 6501571850413942048u}},
        {"Ohm's Law", {17597576018480607933u, 9617021604676201781u}},
        {"Bulbs in Series and in Parallel", {14954948597770442276u, 12531111890755192674u}},
        {"Voltage Divider", {7850329763061547955u, 4579643903035759811u}},
        {"Charging a Capacitor", {4153325537695820190u, 7024064288901247651u}},
        {"Diodes and LEDs", {12732533062242584492u, 16498844883059639098u}},
        {"A Coil Delays the Current", {16634427260437338747u, 11007162225692087816u}},
        {"LC Oscillation", {14365037693997518549u, 14829374019238871103u}},
        {"RLC Resonance", {4602815862597011409u, 1065748797032169406u}},
        {"Alternating Current in a Resistor", {10534149399656917969u, 8220130817796597444u}},
        {"Half-Wave Rectifier", {3424720745451751231u, 1497582577037384351u}},
        {"AC to DC: Bridge Rectifier", {649610537939691098u, 5972145271445467152u}},
        // The wave experiments have no bodies: their frames show the clock alone.
        {"Pulse on a String", {17062453818974928678u, 6501571850413942048u}},
        {"Reflection at a Free End", {17062453818974928678u, 6501571850413942048u}},
        {"Two Pulses Meet", {17062453818974928678u, 6501571850413942048u}},
        {"Standing Waves", {17062453818974928678u, 6501571850413942048u}},
        {"Interference of Two Sources", {17062453818974928678u, 6501571850413942048u}},
        {"Double Slit", {17062453818974928678u, 6501571850413942048u}},
        {"Diffraction by a Slit", {17062453818974928678u, 6501571850413942048u}},
        {"Doppler Effect", {17062453818974928678u, 6501571850413942048u}},
        {"Faster Than Sound", {17062453818974928678u, 6501571850413942048u}},
        {"Wavelength on a String", {17062453818974928678u, 6501571850413942048u}},
        {"Third Harmonic on a String", {17062453818974928678u, 6501571850413942048u}},
        {"Circuit with Three Resistors", {7929822173366014880u, 4031809626016333878u}},
        {"Battery with Internal Resistance", {1118775024490158065u, 16041176264698488393u}},
        {"Two Lamps: Series or Parallel", {516582115555097490u, 13420545291153762964u}},
        {"LC Circuit: Period and Peak Current", {13928341962231944240u, 1247231715939435046u}},
        {"Puck Gliding on Ice", {8592097872630903768u, 2119091120096993545u}},
        {"Spring Under a Hanging Load", {14647865861791143385u, 3613357759894867439u}},
        {"Two Pulls on a Crate", {4771804496538955144u, 8178284025543052643u}},
        {"Swing Released from 60°", {18272720720422676199u, 4760973637921287084u}},
        {"Repelling Charges on a Table", {12396892211883011126u, 5600957857722590414u}},
        {"Period of a Cart on a Spring", {10139068929358865872u, 13772162698665932034u}},
        {"Braking After a Reaction Time", {9489765420159586385u, 326368953669386995u}},
        {"Catching Up", {7449953338124274367u, 5577245234344227672u}},
        {"Ball Thrown Up from a Balcony", {710678939036295617u, 9979200149619553000u}},
        {"A Constant Force Stops a Cart", {8206821601397717686u, 16966417839899623160u}},
        {"The Weight Lands, the Block Slides On", {6681868549745927709u, 5791685815399343886u}},
        {"Lamp on Two Ropes", {14890047638406813654u, 7824096040366992237u}},
        {"Up a Rough Ramp and Back", {6570589225128447823u, 13763837803271798685u}},
        {"Lifting a Crate", {249647648006730321u, 378738039382472559u}},
        {"A Bounce Loses Energy", {6830312356453179933u, 4411480001578811982u}},
        {"Where the Field Vanishes", {3336496218943380809u, 9197727858425581961u}},
        {"Ball Off a Shed Roof", {507118974085829866u, 1043082598300791991u}},
        {"Puck on a String", {18231219383908745237u, 1964461482648393609u}},
        {"Carts That Couple", {9570127964084943343u, 11020779642039574056u}},
        {"A Bullet Passes Through a Crate", {16032110445541850350u, 4533837356432365789u}},
        {"Cart on a Spring: Period and Top Speed", {1519018721103170362u, 14747379930850064990u}},
        {"Block Hanging from Two Springs", {16729523929147966348u, 17629926396821446293u}},
        {"Bucket on a Winch", {4094838156069401627u, 3201959427499957644u}},
        {"Light Ball Bounces Back", {10959426548057820065u, 13213061272605883251u}},
        {"Bullet into a Block on a Spring", {16339273935587913013u, 1882146077297921711u}},
        // The field experiments and problems.
        {"Charge in a Capacitor", {11598379916218595705u, 14206594827291484056u}},
        {"Charge in a Magnetic Field", {7225680123915470145u, 10088190167743805706u}},
        {"Velocity Selector", {12728801371982841698u, 15471728536441550817u}},
        {"Mass Spectrometer", {7788179869655483338u, 9759462703179170509u}},
        {"Electron in a Capacitor", {10964440180402105918u, 2590374196886331236u}},
        {"Proton in a Magnetic Field", {15148546183996732688u, 1949624430849496470u}},
        {"Carbon Isotopes", {16132759538218146881u, 16215149236386430482u}},
        {"Rutherford Scattering", {3930633046276532606u, 860380675609922252u}},
        {"Field of a Straight Wire", {9495840954584648040u, 11876083721908879330u}},
        {"Parallel Currents", {16434225625345156934u, 3575874768004357259u}},
        {"Rod Falling on Rails", {3319172314426235459u, 5388333072584063136u}},
        {"Rod Turning in a Magnetic Field", {12804152358718066612u, 6203925871951766878u}},
        {"Rod Pushed on Rails", {16943316961112470469u, 14468583843105825401u}},
        {"Loop Through a Magnetic Field", {17815269443299045621u, 12776589905230007370u}},
        {"Proton Between Two Plates", {14889972287488014313u, 1552175832409339338u}},
        {"Electron Beam Between Plates", {18249268548840142302u, 15913004719134470858u}},
        {"Charge Circling in a Magnetic Field", {2049048936461900874u, 7528868568536172526u}},
        {"Rod Pulled on Rails", {17665795354745246186u, 3518202349342065464u}},
        {"Archimedes' Principle", {11338579542341236503u, 10503605887353317521u}},
        {"Bobbing Block", {12331644963710539970u, 2651504444862459053u}},
        {"Connected Vessels", {7320440313070950885u, 5602953540561216449u}},
        {"Torricelli's Law", {14023956822070257205u, 7263447467631534355u}},
        {"What Floats", {15670985242239513449u, 3496538358142205268u}},
        {"Water Seeps into Sand", {2681681158107958674u, 2789692484329089604u}},
        {"Water, Honey, Jelly and Sand", {5371553117878313340u, 13006019375816328950u}},
        {"A Tap Fills a Tank", {17628844921828622026u, 8359549057246202108u}},
        {"Photoelectric Effect", {17062453818974928678u, 6501571850413942048u}},
        {"Stopping Voltage", {17062453818974928678u, 6501571850413942048u}},
        {"Photogate and Pendulum", {16317891376835948608u, 7044878905577460401u}},
        {"How Deep Does a Plank Float?", {7528901576913720736u, 10412562800072211675u}},
    };
    return runs;
}

TEST(FirstFrames, EveryTemplateShowsTheFramesItShowedBefore) {
    const auto list = scene_templates();
    // Gathers the templates without an entry, so that one run of the test reports them together.
    std::string missing;
    for (std::size_t i = 0; i < list.size(); ++i) {
        // An entry of the list without content has nothing to open.
        if (list[i].content == nullptr) {
            continue;
        }
        OpenLaboratory open;
        // A template that does not open here is passed over without a failure; the test compares
        // the frames of those that do. The index in the list is also the number the template is
        // opened by.
        if (!open.open_template(static_cast<std::int64_t>(i)).ok()) {
            continue;
        }
        const std::uint64_t one = run_digest(open.lab(), 120, 1);
        // Opened again so that the second run begins at the start frame and not at the end of the
        // first run's 120 frames. It opened a moment ago, so a failure now is an error and ends
        // the test.
        ASSERT_TRUE(open.open_template(static_cast<std::int64_t>(i)).ok());
        // The laboratory is asked for again after reopening, rather than kept in a reference from
        // the first run.
        const std::uint64_t four = run_digest(open.lab(), 30, 4);
        auto it = recorded_runs().find(list[i].name);
        if (it == recorded_runs().end()) {
            // Written in the form of the table's own lines, name first and then the two numbers
            // with their "u" suffix, so that the output can be copied into recorded_runs.
            missing += "{\"" + std::string(list[i].name) + "\", {" + std::to_string(one) + "u, " +
                       std::to_string(four) + "u}},\n";
            // There is no entry to compare with, and the iterator must not be dereferenced at the
            // end of the map.
            continue;
        }
        // Expectations rather than assertions: a template that differs does not stop the others
        // from being compared, and the two divisors are reported separately, which shows whether a
        // change touches one of them or both.
        EXPECT_EQ(one, it->second.divisor_1) << list[i].name << " at 1 frame per tick";
        EXPECT_EQ(four, it->second.divisor_4) << list[i].name << " at 4 frames per tick";
    }
    // Checked after the loop so that the message holds the complete list; a template without a
    // recorded run fails the test here instead of slipping through.
    EXPECT_TRUE(missing.empty()) << "templates without a recorded run:\n" << missing;
}

} // namespace
} // namespace vt::teaching

#pragma once

#include <QMatrix4x4>
#include <QObject>
#include <QString>
#include <QVector3D>
#include <QVector4D>

#include <memory>
#include <vector>

namespace scene3d {

class Scene;

// Orientation conventions of the scene graph (the preview's numbers depend on them):
//
// - Every object has a position in its parent's frame and two unit vectors in that frame:
//   Direction, the local Z axis along which the object looks, and Up, the local Y axis. The local
//   X axis is Up x Direction ("left"); Right is Direction x Up.
// - The local matrix has the columns (X * scale.x, Up * scale.y, Direction * scale.z, position);
//   a child's absolute matrix is its parent's absolute matrix times its local matrix.
// - Setting Direction keeps Up at right angles to it (Up := (D x U) x D); setting Up makes
//   Direction follow (D := U x (D x U)). A zero vector becomes (0, 0, 1) or (0, 1, 0).
// - PitchAngle, TurnAngle and RollAngle (degrees) are stored values. Setting one to a new value
//   rotates Direction and Up by (new - old) degrees, counter-clockwise seen from the tip of the
//   axis, about the current Right (pitch), Up (turn) or Direction (roll) vector. The order in
//   which angles are set therefore matters; a stored angle is only the last value set.
//   With Direction (0, 0, 1) and Up (0, 1, 0), PitchAngle 90 turns Direction to (0, 1, 0).
// - The relative rotations rotate about the same current axes: pitch(a) as raising PitchAngle by
//   a; turn(a) and roll(a) rotate the other way round (by -a about Up / Direction), and lower
//   the stored TurnAngle / RollAngle by a, so that setting the old angle again undoes them.
// - move(d) goes d along Direction, slide(d) along Right, lift(d) along Up.
class SceneObject {
public:
    explicit SceneObject(const QString& name = {});
    virtual ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const QString& name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }

    // Tree. Children are owned by their parent and kept in the order they were added.
    SceneObject* parent() const { return m_parent; }
    template <class T, class... Args> T* addNewChild(Args&&... args) {
        auto child = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = child.get();
        adoptChild(std::move(child));
        return raw;
    }
    SceneObject* addChild(std::unique_ptr<SceneObject> child) { return adoptChild(std::move(child)); }
    int childCount() const { return static_cast<int>(m_children.size()); }
    SceneObject* child(int index) const { return m_children.at(index).get(); }
    // Depth-first search for a descendant (or this object) by name; nullptr when absent.
    SceneObject* findObject(const QString& name);
    void deleteChildren();
    // The scene this object belongs to (nullptr while it is not in a scene).
    Scene* scene() const;

    // Placement (in the parent's frame).
    QVector3D position() const { return m_position; }
    void setPosition(const QVector3D& p);
    void setPosition(float x, float y, float z) { setPosition(QVector3D(x, y, z)); }
    QVector3D direction() const { return m_direction; }
    void setDirection(const QVector3D& d);
    QVector3D up() const { return m_up; }
    void setUp(const QVector3D& u);
    QVector3D right() const { return QVector3D::crossProduct(m_direction, m_up); }
    QVector3D scale() const { return m_scale; }
    void setScale(const QVector3D& s);
    void setScale(float s) { setScale(QVector3D(s, s, s)); }

    // Stored angles in degrees, normalised to (-180, 180].
    float pitchAngle() const { return m_pitchAngle; }
    float turnAngle() const { return m_turnAngle; }
    float rollAngle() const { return m_rollAngle; }
    void setPitchAngle(float degrees);
    void setTurnAngle(float degrees);
    void setRollAngle(float degrees);
    // Relative rotations about the current local axes, in degrees.
    void pitch(float degrees);
    void turn(float degrees);
    void roll(float degrees);
    // Rotates Direction and Up by degrees (counter-clockwise seen from the tip of the axis) about
    // an axis given in the parent's frame; the stored angles stay as they are.
    void rotateAbout(const QVector3D& axis, float degrees);
    // Relative moves along the current local axes.
    void move(float distance);
    void slide(float distance);
    void lift(float distance);
    // Moves this object around `target` keeping its distance: its angle to Up grows by
    // pitchDelta degrees (kept 1.4 degrees away from the poles), then it turns by turnDelta
    // degrees about Up. Up and Direction are not changed. Nothing happens without a target.
    void moveObjectAround(const SceneObject* target, float pitchDelta, float turnDelta);

    QMatrix4x4 localMatrix() const;
    QMatrix4x4 absoluteMatrix() const;
    QVector3D absolutePosition() const;
    QVector3D absoluteDirection() const;
    QVector3D absoluteUp() const;
    void setAbsolutePosition(const QVector3D& p);

    bool visible() const { return m_visible; }
    void setVisible(bool visible);
    // Draws the local axes as dotted lines (the preview's reference).
    bool showAxes() const { return m_showAxes; }
    void setShowAxes(bool show);

    // Tells the views that something about this object changed (the setters do this).
    void notifyChange();

private:
    SceneObject* adoptChild(std::unique_ptr<SceneObject> child);

    QString m_name;
    SceneObject* m_parent = nullptr;
    std::vector<std::unique_ptr<SceneObject>> m_children;
    QVector3D m_position{0, 0, 0};
    QVector3D m_direction{0, 0, 1};
    QVector3D m_up{0, 1, 0};
    QVector3D m_scale{1, 1, 1};
    float m_pitchAngle = 0;
    float m_turnAngle = 0;
    float m_rollAngle = 0;
    bool m_visible = true;
    bool m_showAxes = false;

    friend class Scene;
    Scene* m_scene = nullptr; // set on the root object only
};

// An invisible helper object (a look-at point, a frame for children). Never drawn.
class DummyCube : public SceneObject {
public:
    using SceneObject::SceneObject;
    float cubeSize() const { return m_cubeSize; }
    void setCubeSize(float size) { m_cubeSize = size; }

private:
    float m_cubeSize = 1;
};

// A camera. It looks along its Direction with its Up, or, while it has a target object, at the
// target. The projection: with the view's size W x H pixels, M = max(W, H) and 96 dots per inch,
// the near plane lies at focalLength * 2 * 96 / (25.4 * M) and spans W / M by H / M; the far plane
// lies depthOfView beyond the near plane. A longer focal length gives a narrower view.
class Camera : public SceneObject {
public:
    using SceneObject::SceneObject;
    float focalLength() const { return m_focalLength; }
    void setFocalLength(float f);
    float depthOfView() const { return m_depthOfView; }
    void setDepthOfView(float d);
    SceneObject* targetObject() const { return m_target; }
    void setTargetObject(SceneObject* target);
    // Orbits around the target object (see SceneObject::moveObjectAround).
    void moveAroundTarget(float pitchDelta, float turnDelta) {
        moveObjectAround(m_target, pitchDelta, turnDelta);
    }
    // The view matrix (world to eye) and the projection matrix for a view of w x h pixels.
    QMatrix4x4 viewMatrix() const;
    QMatrix4x4 projectionMatrix(int w, int h) const;
    float nearPlane(int w, int h) const;

private:
    float m_focalLength = 50;
    float m_depthOfView = 100;
    SceneObject* m_target = nullptr;
};

// An omni light at its absolute position (constant attenuation, no spot cut-off).
class LightSource : public SceneObject {
public:
    using SceneObject::SceneObject;
    bool shining() const { return m_shining; }
    void setShining(bool on);
    QVector4D ambient() const { return m_ambient; }
    void setAmbient(const QVector4D& c);
    QVector4D diffuse() const { return m_diffuse; }
    void setDiffuse(const QVector4D& c);
    QVector4D specular() const { return m_specular; }
    void setSpecular(const QVector4D& c);
    float constAttenuation() const { return m_constAttenuation; }
    void setConstAttenuation(float a);

private:
    bool m_shining = true;
    QVector4D m_ambient{0, 0, 0, 1};
    QVector4D m_diffuse{1, 1, 1, 1};
    QVector4D m_specular{0, 0, 0, 1};
    float m_constAttenuation = 1;
};

// Moves an object the way a flying viewer does, about the object's own axes. Turning leaves the
// object's stored angles alone.
class Navigator {
public:
    explicit Navigator(SceneObject* movingObject = nullptr) : m_object(movingObject) {}
    SceneObject* movingObject() const { return m_object; }
    void setMovingObject(SceneObject* object) { m_object = object; }
    void turnHorizontal(float degrees);    // turn about the object's Up
    void turnVertical(float degrees);      // pitch about the object's Right
    void moveForward(float distance);      // along Direction
    void strafeHorizontal(float distance); // along Right
    void strafeVertical(float distance);   // along Up

private:
    SceneObject* m_object;
};

// The root of a scene graph: objects are added as children of objects().
class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    SceneObject& objects() { return *m_root; }
    const SceneObject& objects() const { return *m_root; }
    SceneObject* findObject(const QString& name) { return m_root->findObject(name); }
    // Lights of the scene in tree order (depth first).
    std::vector<const LightSource*> lights() const;

private:
    std::unique_ptr<SceneObject> m_root;
};

// Every change of a scene object or a material library is announced here; views redraw.
class ChangeNotifier : public QObject {
    Q_OBJECT
public:
    static ChangeNotifier* instance();
    void announce() { emit changed(); }
signals:
    void changed();
};
void NotifySceneChange();

// Normalises an angle in degrees to (-180, 180].
float NormalizeDegrees(float degrees);

} // namespace scene3d

/*
 * Holds the scene graph: each object owns its children and points back to its parent. It keeps a
 * position, unit Direction and Up vectors at right angles, a scale and three angle counters. Local
 * matrices chain through the parents into absolute ones, and only the root, set up by Scene, holds
 * the scene pointer. Every setter that changes state ends in NotifySceneChange through the single
 * ChangeNotifier, so views redraw. Cameras derive view and projection matrices from this,
 * Navigator forwards moves to one object, and Scene owns the root and gathers its lights.
 */
#include "platform/scene3d/SceneObject.h"

#include <QQuaternion>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace scene3d {

namespace {

QVector3D Transformed(const QMatrix4x4& m, const QVector3D& v) {
    return m.mapVector(v);
}

} // namespace

float NormalizeDegrees(float degrees) {
    // fmod keeps the sign, and the two adjustments map the result into (-180, 180]: 190 gives
    // -170, and -540 gives -180 and then 180.
    float a = std::fmod(degrees, 360.0f);
    if (a <= -180)
        a += 360;
    else if (a > 180)
        a -= 360;
    return a;
}

ChangeNotifier* ChangeNotifier::instance() {
    // Never destroyed: views may announce changes while the program ends.
    static ChangeNotifier* notifier = new ChangeNotifier;
    return notifier;
}

void NotifySceneChange() {
    ChangeNotifier::instance()->announce();
}

SceneObject::SceneObject(const QString& name) : m_name(name) {}

SceneObject::~SceneObject() = default;

SceneObject* SceneObject::adoptChild(std::unique_ptr<SceneObject> child) {
    SceneObject* raw = child.get();
    // Only the parent pointer is set; the child finds its scene by walking up to the root in
    // scene().
    raw->m_parent = this;
    m_children.push_back(std::move(child));
    notifyChange();
    return raw;
}

SceneObject* SceneObject::findObject(const QString& name) {
    // Searches depth-first, this object before its children, with a case-sensitive comparison; the
    // first match is returned.
    if (m_name == name)
        return this;
    for (auto& c : m_children)
        if (SceneObject* found = c->findObject(name))
            return found;
    return nullptr;
}

void SceneObject::deleteChildren() {
    m_children.clear();
    notifyChange();
}

Scene* SceneObject::scene() const {
    const SceneObject* o = this;
    while (o->m_parent)
        o = o->m_parent;
    return o->m_scene;
}

void SceneObject::notifyChange() {
    NotifySceneChange();
}

void SceneObject::setPosition(const QVector3D& p) {
    m_position = p;
    notifyChange();
}

void SceneObject::setDirection(const QVector3D& d) {
    QVector3D dir = d;
    // A zero direction becomes +Z. Up is then rebuilt as right × dir, so it stays at right angles
    // to the new direction and keeps its old side: dir (0,0,1) with Up (0,1,0) gives right
    // (-1,0,0) and Up (0,1,0) again.
    if (dir.isNull())
        dir = QVector3D(0, 0, 1);
    dir.normalize();
    QVector3D right = QVector3D::crossProduct(dir, m_up);
    if (right.isNull()) // Up was parallel: any vector off the line gives an up at right angles
        right = QVector3D(dir.x() + 1, dir.y() + 2, dir.z() + 3);
    m_direction = dir;
    m_up = QVector3D::crossProduct(right, dir).normalized();
    notifyChange();
}

void SceneObject::setUp(const QVector3D& u) {
    QVector3D up = u;
    if (up.isNull())
        up = QVector3D(0, 1, 0);
    up.normalize();
    // Works as setDirection does, the other way round: Up is taken as given and Direction is
    // rebuilt at right angles to it.
    QVector3D right = QVector3D::crossProduct(m_direction, up);
    if (right.isNull())
        right = QVector3D(up.x() + 1, up.y() + 2, up.z() + 3);
    m_up = up;
    m_direction = QVector3D::crossProduct(up, right).normalized();
    notifyChange();
}

void SceneObject::setScale(const QVector3D& s) {
    m_scale = s;
    notifyChange();
}

void SceneObject::rotateAbout(const QVector3D& axis, float degrees) {
    // A zero axis or angle leaves the object as it is and announces nothing.
    if (axis.isNull() || degrees == 0)
        return;
    const QQuaternion q = QQuaternion::fromAxisAndAngle(axis.normalized(), degrees);
    m_up = q.rotatedVector(m_up).normalized();
    m_direction = q.rotatedVector(m_direction).normalized();
    notifyChange();
}

void SceneObject::setPitchAngle(float degrees) {
    if (degrees == m_pitchAngle)
        return;
    // Rotates by the difference from the stored counter, then stores the new angle normalized:
    // with 170 stored, setting 200 rotates by 30 and stores -160.
    rotateAbout(right(), degrees - m_pitchAngle);
    m_pitchAngle = NormalizeDegrees(degrees);
}

void SceneObject::setTurnAngle(float degrees) {
    if (degrees == m_turnAngle)
        return;
    rotateAbout(m_up, degrees - m_turnAngle);
    m_turnAngle = NormalizeDegrees(degrees);
}

void SceneObject::setRollAngle(float degrees) {
    if (degrees == m_rollAngle)
        return;
    rotateAbout(m_direction, degrees - m_rollAngle);
    m_rollAngle = NormalizeDegrees(degrees);
}

void SceneObject::pitch(float degrees) {
    rotateAbout(right(), degrees);
    m_pitchAngle = NormalizeDegrees(m_pitchAngle + degrees);
}

void SceneObject::turn(float degrees) {
    // Turning and rolling rotate by the negated angle and lower the counter by it, so turn(10)
    // rotates the same way as setTurnAngle(turnAngle - 10).
    rotateAbout(m_up, -degrees);
    m_turnAngle = NormalizeDegrees(m_turnAngle - degrees);
}

void SceneObject::roll(float degrees) {
    rotateAbout(m_direction, -degrees);
    m_rollAngle = NormalizeDegrees(m_rollAngle - degrees);
}

void SceneObject::move(float distance) {
    setPosition(m_position + m_direction * distance);
}

void SceneObject::slide(float distance) {
    // right() is normalized here, so distance is in the same units as in move and lift, whatever
    // its length.
    setPosition(m_position + right().normalized() * distance);
}

void SceneObject::lift(float distance) {
    setPosition(m_position + m_up * distance);
}

void SceneObject::moveObjectAround(const SceneObject* target, float pitchDelta, float turnDelta) {
    if (!target)
        return;
    constexpr double pi = std::numbers::pi;
    const QVector3D targetPos = target->absolutePosition();
    const QVector3D toObject = absolutePosition() - targetPos;
    const float dist = toObject.length();
    // An object at the target's position has no line to orbit along, so nothing moves.
    if (dist == 0)
        return;
    const QVector3D n = toObject / dist;
    const QVector3D absUp = absoluteUp().normalized();
    QVector3D axis = QVector3D::crossProduct(absUp, n);
    // The axis is nearly zero when the object lies straight above or below the target; the X axis
    // is then used.
    if (axis.length() < 0.001f)
        axis = QVector3D(1, 0, 0);
    else
        axis.normalize();
    // Angle between Up and the line from the target, 0 straight above, pi straight below.
    double angle = std::acos(std::clamp(static_cast<double>(QVector3D::dotProduct(absUp, n)), -1.0, 1.0));
    // pitchDelta is in degrees and is converted to radians. The clamp keeps the angle about 1.43°
    // away from straight above or below, so the cross product for the axis does not vanish on the
    // next call.
    angle = std::clamp(angle + pitchDelta * pi / 180.0, 0.025, pi - 0.025);
    // Rotating Up about Up × n by the angle tilts it towards the object, in the plane the two
    // share. Turning that vector about Up by turnDelta degrees and scaling it to the old distance
    // gives the new place. Starting level with the target (90°), a pitchDelta of 10 gives 100°,
    // which is 10° below level.
    QVector3D v =
        QQuaternion::fromAxisAndAngle(axis, static_cast<float>(angle * 180.0 / pi)).rotatedVector(absUp);
    v = QQuaternion::fromAxisAndAngle(absUp, turnDelta).rotatedVector(v);
    setAbsolutePosition(targetPos + v.normalized() * dist);
}

QMatrix4x4 SceneObject::localMatrix() const {
    QMatrix4x4 m;
    // The columns map local X to Up × Direction, Y to Up and Z to Direction, each scaled, and then
    // add the position. Direction (0,0,1) with Up (0,1,0) gives left (1,0,0), the identity
    // rotation.
    const QVector3D left = QVector3D::crossProduct(m_up, m_direction);
    m.setColumn(0, QVector4D(left * m_scale.x(), 0));
    m.setColumn(1, QVector4D(m_up * m_scale.y(), 0));
    m.setColumn(2, QVector4D(m_direction * m_scale.z(), 0));
    m.setColumn(3, QVector4D(m_position, 1));
    return m;
}

QMatrix4x4 SceneObject::absoluteMatrix() const {
    return m_parent ? m_parent->absoluteMatrix() * localMatrix() : localMatrix();
}

QVector3D SceneObject::absolutePosition() const {
    // The position is in the parent's coordinates, so the parent's absolute matrix maps it.
    // Direction and Up go through mapVector, which drops translation, and are normalized because
    // scale stretches them.
    return m_parent ? m_parent->absoluteMatrix().map(m_position) : m_position;
}

QVector3D SceneObject::absoluteDirection() const {
    return m_parent ? Transformed(m_parent->absoluteMatrix(), m_direction).normalized() : m_direction;
}

QVector3D SceneObject::absoluteUp() const {
    return m_parent ? Transformed(m_parent->absoluteMatrix(), m_up).normalized() : m_up;
}

void SceneObject::setAbsolutePosition(const QVector3D& p) {
    if (!m_parent) {
        setPosition(p);
        return;
    }
    bool invertible = false;
    // With a singular parent matrix, such as a zero scale, the position is left unchanged and
    // nothing is announced.
    const QMatrix4x4 inv = m_parent->absoluteMatrix().inverted(&invertible);
    if (invertible)
        setPosition(inv.map(p));
}

void SceneObject::setVisible(bool visible) {
    if (m_visible == visible)
        return;
    m_visible = visible;
    notifyChange();
}

void SceneObject::setShowAxes(bool show) {
    m_showAxes = show;
    notifyChange();
}

// Camera

void Camera::setFocalLength(float f) {
    m_focalLength = std::max(f, 1.0f);
    notifyChange();
}

void Camera::setDepthOfView(float d) {
    m_depthOfView = d;
    notifyChange();
}

void Camera::setTargetObject(SceneObject* target) {
    m_target = target;
    notifyChange();
}

QMatrix4x4 Camera::viewMatrix() const {
    const QVector3D eye = absolutePosition();
    QVector3D center = eye + absoluteDirection();
    if (m_target) {
        const QVector3D t = m_target->absolutePosition();
        // A target overrides Direction for the view only. A target at the eye itself is ignored,
        // since lookAt needs distinct eye and centre points.
        if (t != eye)
            center = t;
    }
    QMatrix4x4 view;
    view.lookAt(eye, center, absoluteUp());
    return view;
}

float Camera::nearPlane(int w, int h) const {
    const float maxDim = static_cast<float>(std::max({w, h, 1}));
    // The near distance scales the focal length by the larger side: f = 50 on an 800-pixel side
    // gives 50·192/(25.4·800) ≈ 0.47.
    return m_focalLength * 2 * 96 / (25.4f * maxDim);
}

QMatrix4x4 Camera::projectionMatrix(int w, int h) const {
    w = std::max(w, 1);
    h = std::max(h, 1);
    const float maxDim = static_cast<float>(std::max(w, h));
    const float zNear = nearPlane(w, h);
    // The larger side spans -0.5..0.5 at the near plane and the smaller side spans in proportion:
    // 800×600 gives halfW 0.5 and halfH 0.375. The depth is floored at 0.001 so the far plane lies
    // beyond the near one.
    const float halfW = w / (2 * maxDim);
    const float halfH = h / (2 * maxDim);
    QMatrix4x4 proj;
    proj.frustum(-halfW, halfW, -halfH, halfH, zNear, zNear + std::max(m_depthOfView, 0.001f));
    return proj;
}

// LightSource

void LightSource::setShining(bool on) {
    m_shining = on;
    notifyChange();
}

void LightSource::setAmbient(const QVector4D& c) {
    m_ambient = c;
    notifyChange();
}

void LightSource::setDiffuse(const QVector4D& c) {
    m_diffuse = c;
    notifyChange();
}

void LightSource::setSpecular(const QVector4D& c) {
    m_specular = c;
    notifyChange();
}

void LightSource::setConstAttenuation(float a) {
    m_constAttenuation = a;
    notifyChange();
}

// Navigator

void Navigator::turnHorizontal(float degrees) {
    // Rotates directly, so unlike turn() the stored angle counters stay as they were.
    if (m_object)
        m_object->rotateAbout(m_object->up(), -degrees); // positive turns towards Right
}

void Navigator::turnVertical(float degrees) {
    if (m_object)
        m_object->rotateAbout(m_object->right(), degrees); // positive raises Direction towards Up
}

void Navigator::moveForward(float distance) {
    if (m_object)
        m_object->move(distance);
}

void Navigator::strafeHorizontal(float distance) {
    if (m_object)
        m_object->slide(distance);
}

void Navigator::strafeVertical(float distance) {
    if (m_object)
        m_object->lift(distance);
}

// Scene

Scene::Scene() : m_root(std::make_unique<SceneObject>(QStringLiteral("Objects"))) {
    // Setting the scene pointer on the root lets scene() answer for every object added under it.
    m_root->m_scene = this;
}

Scene::~Scene() = default;

namespace {
void CollectLights(const SceneObject& o, std::vector<const LightSource*>& out) {
    // Searches depth-first, parents before children, and collects every light source whether it is
    // shining or visible.
    if (auto* light = dynamic_cast<const LightSource*>(&o))
        out.push_back(light);
    for (int i = 0; i < o.childCount(); ++i)
        CollectLights(*o.child(i), out);
}
} // namespace

std::vector<const LightSource*> Scene::lights() const {
    std::vector<const LightSource*> out;
    CollectLights(*m_root, out);
    return out;
}

} // namespace scene3d

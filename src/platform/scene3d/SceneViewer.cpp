#include "platform/scene3d/SceneViewer.h"

#include <QCoreApplication>
#include <QEvent>
#include <QOpenGLBuffer>
#include <QOpenGLContext>
#include <QOpenGLFunctions_2_1>
#include <QOpenGLVersionFunctionsFactory>
#include <QSurfaceFormat>

#include <algorithm>
#include <unordered_map>

namespace scene3d {

namespace {

// Vertex layout of an uploaded mesh object: position, normal, texture coordinate.
struct PackedVertex {
    float px, py, pz;
    float nx, ny, nz;
    float s, t;
};

struct GeometryEntry {
    std::uint64_t revision = 0; // mesh object revision combined with the mesh's structure revision
    QOpenGLBuffer vertexBuffer{QOpenGLBuffer::VertexBuffer};
    QOpenGLBuffer indexBuffer{QOpenGLBuffer::IndexBuffer};
    std::vector<std::pair<size_t, size_t>> groupRanges; // (first index, index count) per face group
    bool used = false;
};

struct TextureEntry {
    std::uint64_t revision = 0;
    ImageAlpha alpha = ImageAlpha::Default;
    GLuint id = 0;
    bool used = false;
};

// One thing to draw with one material.
struct DrawItem {
    QMatrix4x4 model;
    const Material* material;
    const GeometryEntry* geometry = nullptr; // mesh face group ...
    size_t group = 0;
    const Plane* plane = nullptr; // ... or a plane
};

// The four floats of a colour or point, as the fixed-function calls take them.
struct F4 {
    explicit F4(const QVector4D& v) : v{v.x(), v.y(), v.z(), v.w()} {}
    const float* operator()() const { return v; }
    float v[4];
};

const Material& DefaultMaterial() {
    static const Material m;
    return m;
}

} // namespace

// Everything that needs the OpenGL context: uploaded buffers and pictures and the drawing.
class GlRenderer {
public:
    explicit GlRenderer(QOpenGLFunctions_2_1* f) : gl(f) {}
    ~GlRenderer() {
        for (auto& [key, t] : textures)
            gl->glDeleteTextures(1, &t.id);
    }

    void render(SceneViewer& viewer, int w, int h);
    int uploads = 0;

private:
    void setupLights(const Scene& scene, const QMatrix4x4& view);
    void collect(const SceneObject& o, const QMatrix4x4& parentAbs, std::vector<DrawItem>& items,
                 std::vector<QMatrix4x4>& axes);
    GeometryEntry& geometryFor(const FreeForm& mesh, const MeshObject& mo);
    void applyMaterial(const Material& m);
    void bindTexture(const Texture& t);
    void drawPlane(const Plane& p);
    void drawAxes(const QMatrix4x4& view, const std::vector<QMatrix4x4>& axes, float length);
    void dropUnused();

    QOpenGLFunctions_2_1* gl;
    std::unordered_map<std::uint64_t, GeometryEntry> geometry;
    std::unordered_map<const Texture*, TextureEntry> textures;
};

GeometryEntry& GlRenderer::geometryFor(const FreeForm& mesh, const MeshObject& mo) {
    GeometryEntry& e = geometry[mo.uid()];
    e.used = true;
    const std::uint64_t revision = mo.geometryRevision() * 1000003u + mesh.structureRevision();
    if (e.revision == revision && e.vertexBuffer.isCreated())
        return e;
    std::vector<PackedVertex> vertices(mo.vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        const QVector3D& p = mo.vertices[i];
        const QVector3D n = i < mo.normals.size() ? mo.normals[i] : QVector3D(0, 0, 1);
        const QVector2D t = i < mo.texCoords.size() ? mo.texCoords[i] : QVector2D(0, 0);
        vertices[i] = {p.x(), p.y(), p.z(), n.x(), n.y(), n.z(), t.x(), t.y()};
    }
    std::vector<std::uint32_t> indices;
    e.groupRanges.clear();
    for (const FaceGroup& g : mo.faceGroups) {
        const size_t first = indices.size();
        for (std::uint32_t index : g.indices)
            if (index < vertices.size()) // a damaged index is dropped with its triangle below
                indices.push_back(index);
            else
                indices.push_back(0);
        e.groupRanges.emplace_back(first, indices.size() - first);
    }
    if (!e.vertexBuffer.isCreated())
        e.vertexBuffer.create();
    if (!e.indexBuffer.isCreated())
        e.indexBuffer.create();
    e.vertexBuffer.bind();
    e.vertexBuffer.allocate(vertices.data(), static_cast<int>(vertices.size() * sizeof(PackedVertex)));
    e.vertexBuffer.release();
    e.indexBuffer.bind();
    e.indexBuffer.allocate(indices.data(), static_cast<int>(indices.size() * sizeof(std::uint32_t)));
    e.indexBuffer.release();
    e.revision = revision;
    ++uploads;
    return e;
}

void GlRenderer::bindTexture(const Texture& t) {
    TextureEntry& e = textures[&t];
    e.used = true;
    if (e.id == 0 || e.revision != t.imageRevision() || e.alpha != t.imageAlpha) {
        if (e.id == 0)
            gl->glGenTextures(1, &e.id);
        // Rows go bottom-up so that t = 0 is the picture's bottom row.
        const QImage rgba = t.imageWithAlpha().convertToFormat(QImage::Format_RGBA8888).mirrored();
        gl->glBindTexture(GL_TEXTURE_2D, e.id);
        gl->glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        gl->glTexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, GL_TRUE);
        gl->glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, rgba.width(), rgba.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         rgba.constBits());
        e.revision = t.imageRevision();
        e.alpha = t.imageAlpha;
    } else {
        gl->glBindTexture(GL_TEXTURE_2D, e.id);
    }
    static const GLint minFilters[] = {GL_NEAREST,
                                       GL_LINEAR,
                                       GL_NEAREST_MIPMAP_NEAREST,
                                       GL_LINEAR_MIPMAP_NEAREST,
                                       GL_NEAREST_MIPMAP_LINEAR,
                                       GL_LINEAR_MIPMAP_LINEAR};
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilters[static_cast<int>(t.minFilter)]);
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER,
                        t.magFilter == MagFilter::Nearest ? GL_NEAREST : GL_LINEAR);
    const GLint wrap = t.wrap ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    static const GLint modes[] = {GL_MODULATE, GL_REPLACE, GL_DECAL};
    gl->glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, modes[static_cast<int>(t.mode)]);
    gl->glMatrixMode(GL_TEXTURE);
    QMatrix4x4 tm;
    tm.translate(t.offset.x(), t.offset.y());
    tm.scale(t.scale.x(), t.scale.y());
    gl->glLoadMatrixf(tm.constData());
    gl->glMatrixMode(GL_MODELVIEW);
}

void GlRenderer::applyMaterial(const Material& m) {
    gl->glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, F4(m.ambient)());
    gl->glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, F4(m.diffuse)());
    gl->glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, F4(m.specular)());
    gl->glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, F4(m.emission)());
    gl->glMateriali(GL_FRONT_AND_BACK, GL_SHININESS, std::clamp(m.shininess, 0, 128));
    if (m.faceCulling == FaceCulling::BackFaces) {
        gl->glEnable(GL_CULL_FACE);
        gl->glCullFace(GL_BACK);
    } else {
        gl->glDisable(GL_CULL_FACE);
    }
    switch (m.blendingMode) {
    case BlendingMode::Opaque:
        gl->glDisable(GL_BLEND);
        gl->glDisable(GL_ALPHA_TEST);
        gl->glDepthMask(GL_TRUE);
        break;
    case BlendingMode::Transparency:
        gl->glEnable(GL_BLEND);
        gl->glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        gl->glEnable(GL_ALPHA_TEST); // fully transparent texels leave the depth buffer alone
        gl->glAlphaFunc(GL_GREATER, 0);
        gl->glDepthMask(GL_TRUE);
        break;
    case BlendingMode::Additive:
        gl->glEnable(GL_BLEND);
        gl->glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        gl->glEnable(GL_ALPHA_TEST);
        gl->glAlphaFunc(GL_GREATER, 0);
        gl->glDepthMask(GL_FALSE);
        break;
    }
    if (!m.texture.disabled && !m.texture.image.isNull()) {
        gl->glEnable(GL_TEXTURE_2D);
        bindTexture(m.texture);
    } else {
        gl->glDisable(GL_TEXTURE_2D);
    }
}

void GlRenderer::setupLights(const Scene& scene, const QMatrix4x4& view) {
    gl->glMatrixMode(GL_MODELVIEW);
    gl->glLoadMatrixf(view.constData());
    int used = 0;
    for (const LightSource* light : scene.lights()) {
        if (used >= 8)
            break;
        if (!light->shining())
            continue;
        const GLenum id = GL_LIGHT0 + used++;
        const QVector4D pos(light->absolutePosition(), 1);
        gl->glLightfv(id, GL_POSITION, F4(pos)());
        const QVector4D ambient = light->ambient(), diffuse = light->diffuse(), specular = light->specular();
        gl->glLightfv(id, GL_AMBIENT, F4(ambient)());
        gl->glLightfv(id, GL_DIFFUSE, F4(diffuse)());
        gl->glLightfv(id, GL_SPECULAR, F4(specular)());
        gl->glLightf(id, GL_CONSTANT_ATTENUATION, light->constAttenuation());
        gl->glLightf(id, GL_LINEAR_ATTENUATION, 0);
        gl->glLightf(id, GL_QUADRATIC_ATTENUATION, 0);
        gl->glLightf(id, GL_SPOT_CUTOFF, 180);
        gl->glEnable(id);
    }
    for (int i = used; i < 8; ++i)
        gl->glDisable(GL_LIGHT0 + i);
}

void GlRenderer::collect(const SceneObject& o, const QMatrix4x4& parentAbs, std::vector<DrawItem>& items,
                         std::vector<QMatrix4x4>& axes) {
    if (!o.visible())
        return;
    const QMatrix4x4 abs = parentAbs * o.localMatrix();
    if (o.showAxes())
        axes.push_back(abs);
    if (auto* mesh = dynamic_cast<const FreeForm*>(&o)) {
        const MaterialLibrary* lib = mesh->materialLibrary();
        for (int i = 0; i < mesh->meshObjectCount(); ++i) {
            const MeshObject& mo = *mesh->meshObject(i);
            if (!mo.visible() || mo.vertices.empty())
                continue;
            const GeometryEntry& g = geometryFor(*mesh, mo);
            for (size_t k = 0; k < mo.faceGroups.size(); ++k) {
                const LibMaterial* lm = lib ? lib->materialByName(mo.faceGroups[k].materialName) : nullptr;
                items.push_back({abs, lm ? &lm->material : &DefaultMaterial(), &g, k, nullptr});
            }
        }
    } else if (auto* plane = dynamic_cast<const Plane*>(&o)) {
        items.push_back({abs, &plane->material, nullptr, 0, plane});
    }
    for (int i = 0; i < o.childCount(); ++i)
        collect(*o.child(i), abs, items, axes);
}

void GlRenderer::drawPlane(const Plane& p) {
    const float hw = p.width() / 2, hh = p.height() / 2;
    gl->glBegin(GL_QUADS);
    gl->glNormal3f(0, 0, 1);
    gl->glTexCoord2f(0, 0);
    gl->glVertex3f(-hw, -hh, 0);
    gl->glTexCoord2f(1, 0);
    gl->glVertex3f(hw, -hh, 0);
    gl->glTexCoord2f(1, 1);
    gl->glVertex3f(hw, hh, 0);
    gl->glTexCoord2f(0, 1);
    gl->glVertex3f(-hw, hh, 0);
    gl->glEnd();
}

void GlRenderer::drawAxes(const QMatrix4x4& view, const std::vector<QMatrix4x4>& axes, float length) {
    if (axes.empty())
        return;
    gl->glDisable(GL_LIGHTING);
    gl->glDisable(GL_TEXTURE_2D);
    gl->glDisable(GL_BLEND);
    gl->glEnable(GL_LINE_STIPPLE);
    gl->glLineStipple(1, 0xCCCC);
    for (const QMatrix4x4& m : axes) {
        gl->glLoadMatrixf((view * m).constData());
        gl->glBegin(GL_LINES);
        // Dark colours on the negative halves, bright on the positive ones.
        const float dirs[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
        for (const auto& d : dirs) {
            gl->glColor3f(d[0] * 0.5f, d[1] * 0.5f, d[2] * 0.5f);
            gl->glVertex3f(0, 0, 0);
            gl->glVertex3f(-d[0] * length, -d[1] * length, -d[2] * length);
            gl->glColor3f(d[0], d[1], d[2]);
            gl->glVertex3f(0, 0, 0);
            gl->glVertex3f(d[0] * length, d[1] * length, d[2] * length);
        }
        gl->glEnd();
    }
    gl->glDisable(GL_LINE_STIPPLE);
    gl->glEnable(GL_LIGHTING);
}

void GlRenderer::dropUnused() {
    for (auto it = geometry.begin(); it != geometry.end();) {
        if (!it->second.used)
            it = geometry.erase(it);
        else
            (it++)->second.used = false;
    }
    for (auto it = textures.begin(); it != textures.end();) {
        if (!it->second.used) {
            gl->glDeleteTextures(1, &it->second.id);
            it = textures.erase(it);
        } else {
            (it++)->second.used = false;
        }
    }
}

void GlRenderer::render(SceneViewer& viewer, int w, int h) {
    const Color4 bg = viewer.backgroundColor();
    gl->glClearColor(bg.x(), bg.y(), bg.z(), 1);
    gl->glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl->glDepthMask(GL_TRUE);
    gl->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // The picture stays opaque: blended surfaces mix colours only, so that the view (and a
    // picture taken from it) never lets the window behind show through.
    gl->glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
    Camera* camera = viewer.camera();
    Scene* scene = viewer.scene();
    if (!camera || !scene) {
        gl->glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        return;
    }

    gl->glViewport(0, 0, w, h);
    gl->glMatrixMode(GL_PROJECTION);
    gl->glLoadMatrixf(camera->projectionMatrix(viewer.width(), viewer.height()).constData());
    const QMatrix4x4 view = camera->viewMatrix();

    gl->glEnable(GL_LIGHTING);
    const Color4 ambient = viewer.ambientColor();
    gl->glLightModelfv(GL_LIGHT_MODEL_AMBIENT, F4(ambient)());
    gl->glLightModeli(GL_LIGHT_MODEL_COLOR_CONTROL,
                      viewer.separateSpecularColor() ? GL_SEPARATE_SPECULAR_COLOR : GL_SINGLE_COLOR);
    setupLights(*scene, view);
    emit viewer.beforeRender();

    gl->glEnable(GL_DEPTH_TEST);
    gl->glDepthFunc(GL_LEQUAL);
    gl->glEnable(GL_NORMALIZE);
    gl->glShadeModel(GL_SMOOTH);
    gl->glFrontFace(GL_CCW);
    gl->glEnable(GL_MULTISAMPLE);

    std::vector<DrawItem> items;
    std::vector<QMatrix4x4> axes;
    collect(scene->objects(), QMatrix4x4(), items, axes);
    // Opaque surfaces first, so that blended ones show what lies behind them.
    std::stable_partition(items.begin(), items.end(),
                          [](const DrawItem& i) { return i.material->blendingMode == BlendingMode::Opaque; });

    gl->glEnableClientState(GL_VERTEX_ARRAY);
    gl->glEnableClientState(GL_NORMAL_ARRAY);
    gl->glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    const GeometryEntry* bound = nullptr;
    for (const DrawItem& item : items) {
        gl->glMatrixMode(GL_MODELVIEW);
        gl->glLoadMatrixf((view * item.model).constData());
        applyMaterial(*item.material);
        if (item.plane) {
            if (bound) {
                const_cast<GeometryEntry*>(bound)->vertexBuffer.release();
                const_cast<GeometryEntry*>(bound)->indexBuffer.release();
                bound = nullptr;
            }
            gl->glDisableClientState(GL_VERTEX_ARRAY);
            gl->glDisableClientState(GL_NORMAL_ARRAY);
            gl->glDisableClientState(GL_TEXTURE_COORD_ARRAY);
            drawPlane(*item.plane);
            gl->glEnableClientState(GL_VERTEX_ARRAY);
            gl->glEnableClientState(GL_NORMAL_ARRAY);
            gl->glEnableClientState(GL_TEXTURE_COORD_ARRAY);
            continue;
        }
        auto* g = const_cast<GeometryEntry*>(item.geometry);
        if (bound != g) {
            g->vertexBuffer.bind();
            g->indexBuffer.bind();
            const GLsizei stride = sizeof(PackedVertex);
            gl->glVertexPointer(3, GL_FLOAT, stride, reinterpret_cast<void*>(offsetof(PackedVertex, px)));
            gl->glNormalPointer(GL_FLOAT, stride, reinterpret_cast<void*>(offsetof(PackedVertex, nx)));
            gl->glTexCoordPointer(2, GL_FLOAT, stride, reinterpret_cast<void*>(offsetof(PackedVertex, s)));
            bound = g;
        }
        const auto [first, count] = g->groupRanges[item.group];
        if (count > 0)
            gl->glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                               reinterpret_cast<void*>(first * sizeof(std::uint32_t)));
    }
    if (bound) {
        const_cast<GeometryEntry*>(bound)->vertexBuffer.release();
        const_cast<GeometryEntry*>(bound)->indexBuffer.release();
    }
    gl->glDisableClientState(GL_VERTEX_ARRAY);
    gl->glDisableClientState(GL_NORMAL_ARRAY);
    gl->glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    gl->glMatrixMode(GL_TEXTURE);
    gl->glLoadIdentity();
    gl->glMatrixMode(GL_MODELVIEW);
    gl->glDisable(GL_BLEND);
    gl->glDisable(GL_ALPHA_TEST);
    gl->glDepthMask(GL_TRUE);
    drawAxes(view, axes, camera->depthOfView());
    gl->glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    dropUnused();
}

SceneViewer::SceneViewer(Scene* scene, QWidget* parent, int antiAliasingSamples)
    : QOpenGLWidget(parent), m_scene(scene) {
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setVersion(2, 1);
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    format.setDepthBufferSize(24);
    format.setRedBufferSize(8);
    format.setGreenBufferSize(8);
    format.setBlueBufferSize(8);
    if (antiAliasingSamples > 0)
        format.setSamples(antiAliasingSamples);
    setFormat(format);
    connect(ChangeNotifier::instance(), &ChangeNotifier::changed, this, &SceneViewer::scheduleUpdate);
    // Materials are plain data; a user's input is what changes them, so redraw after it.
    QCoreApplication::instance()->installEventFilter(this);
}

SceneViewer::~SceneViewer() {
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
    if (m_renderer && context()) {
        makeCurrent();
        m_renderer.reset();
        doneCurrent();
    }
}

void SceneViewer::setCamera(Camera* camera) {
    m_camera = camera;
    scheduleUpdate();
}

void SceneViewer::setBackgroundColor(const Color4& c) {
    m_background = c;
    scheduleUpdate();
}

void SceneViewer::setAmbientColor(const Color4& c) {
    m_ambient = c;
    scheduleUpdate();
}

void SceneViewer::setSeparateSpecularColor(bool on) {
    m_separateSpecular = on;
    scheduleUpdate();
}

void SceneViewer::scheduleUpdate() {
    if (isVisible())
        update();
}

bool SceneViewer::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonRelease:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
        scheduleUpdate();
        break;
    default:
        break;
    }
    return QOpenGLWidget::eventFilter(watched, event);
}

void SceneViewer::initializeGL() {
    QOpenGLContext* ctx = context();
    if (!ctx || !ctx->isValid())
        return;
    auto* functions = QOpenGLVersionFunctionsFactory::get<QOpenGLFunctions_2_1>(ctx);
    if (!functions || !functions->initializeOpenGLFunctions())
        return;
    m_renderer = std::make_unique<GlRenderer>(functions);
    m_glReady = true;
    connect(ctx, &QOpenGLContext::aboutToBeDestroyed, this, [this] {
        makeCurrent();
        m_renderer.reset();
        m_glReady = false;
        doneCurrent();
    });
}

void SceneViewer::resizeGL(int, int) {}

void SceneViewer::paintGL() {
    if (!m_renderer)
        return;
    const qreal ratio = devicePixelRatioF();
    m_renderer->render(*this, static_cast<int>(width() * ratio), static_cast<int>(height() * ratio));
}

QImage SceneViewer::renderToImage() {
    QImage image = grabFramebuffer();
    if (!m_glReady)
        return {};
    return image;
}

int SceneViewer::geometryUploads() const {
    return m_renderer ? m_renderer->uploads : 0;
}

} // namespace scene3d
